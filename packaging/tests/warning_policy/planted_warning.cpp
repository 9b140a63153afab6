// An unused variable: -Wall in the project's warning target reports it, and
// nothing else is wrong with the file.
int PlantedWarning() {
  int unused = 0;
  return 1;
}

#!/usr/bin/env bash
# Packs a download's folder, run in the folder that holds it, into ZIP_FILE
# the same way on every machine: its entries in one order whatever the file
# system lists first, without the extra fields that hold the builder's user
# and the file's access times (-X), and with the files' times written as UTC,
# since a zip stores local time.
#
#   pack_zip.sh ZIP ZIP_FILE FOLDER
set -euo pipefail

zip=$1
zip_file=$2
folder=$3

rm -f "$zip_file"
find "$folder" | LC_ALL=C sort | TZ=UTC "$zip" -X -q -@ "$zip_file"

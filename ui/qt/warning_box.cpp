#include "warning_box.h"

#include <QMessageBox>
#include <QString>
#include <QWidget>
#include <QtGlobal>
#include <string>

namespace plinthar {

void ShowWarningBox(QWidget& owner, const std::string& message, const std::string& title) {
  QMessageBox box(QMessageBox::Warning, QString::fromStdString(title),
                  QString::fromStdString(message), QMessageBox::Ok, &owner);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
  // Orca 48, the screen reader beside Qt 6.8, reads an alert's text from its
  // labels only when one holds three words or more, counted between blanks:
  // a Chinese sentence is one word to it, so only the title and the button
  // were heard. It reads the alert's description first, so the message is
  // the description as well. Orca 43, beside Qt 6.4, reads the label and
  // would say the message twice.
  box.setAccessibleDescription(QString::fromStdString(message));
#endif
  box.exec();
}

}  // namespace plinthar

/*
 * Sends a message to screen readers from a window, in a way chosen at build time. With Qt 6.8 or
 * later it raises a polite accessibility announcement event on the window. With older Qt it keeps
 * one hidden, zero-sized child widget per window, which a factory gives the Notification role, and
 * puts the message in that widget's accessible name.
 */
#include "screen_reader_announcement.h"

#include <QAccessible>
#include <QString>
#include <QWidget>
#include <QtGlobal>

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
#include <QAccessibleWidget>
#include <QObject>
#endif

namespace plinthar {

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)

void AnnounceToScreenReaders(QWidget& window, const QString& message) {
  QAccessibleAnnouncementEvent announcement(&window, message);
  announcement.setPoliteness(QAccessible::AnnouncementPoliteness::Polite);
  QAccessible::updateAccessibility(&announcement);
}

#else

namespace {

constexpr const char* kNoticeName = "plinthar-announcement";

// Orca 43 reads a notification when it appears: its name is the message.
QAccessibleInterface* NoticeInterface(const QString& /*className*/, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  // Every other object gets nullptr, which leaves it to Qt's own interfaces.
  if (widget == nullptr || widget->objectName() != QLatin1String(kNoticeName)) {
    return nullptr;
  }
  return new QAccessibleWidget(widget, QAccessible::Notification);
}

QWidget& Notice(QWidget& window) {
  if (auto* notice =
          window.findChild<QWidget*>(QLatin1String(kNoticeName), Qt::FindDirectChildrenOnly)) {
    return *notice;
  }
  // The factory is installed once per process, when the first notice is made, whatever the window.
  static const bool installed = [] {
    QAccessible::installFactory(NoticeInterface);
    return true;
  }();
  static_cast<void>(installed);
  // No size, no focus, no mouse: nothing a sighted user could see or meet.
  auto* notice = new QWidget(&window);
  notice->setObjectName(QLatin1String(kNoticeName));
  notice->setGeometry(0, 0, 0, 0);
  notice->setFocusPolicy(Qt::NoFocus);
  notice->setAttribute(Qt::WA_TransparentForMouseEvents);
  return *notice;
}

}  // namespace

void AnnounceToScreenReaders(QWidget& window, const QString& message) {
  QWidget& notice = Notice(window);
  // Hiding, renaming and showing again makes the notice appear anew on each call, even when the
  // message repeats.
  notice.hide();
  notice.setAccessibleName(message);
  notice.show();
}

#endif

}  // namespace plinthar

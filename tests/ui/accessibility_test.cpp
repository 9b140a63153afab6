#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include "announced_names.h"
#include "plinthar/form/form_table.h"
#include "qt_window_test_support.h"

using plinthar::MainWindow;
using plinthar::testing::AnnouncedNameOf;
using plinthar::testing::Find;

namespace {

// What a screen reader is handed to speak without the focus moving, read as
// it reads it. Qt 6.8's announcement is an event and no object: the update
// handler sees it once accessibility is active. Before Qt 6.8 it is a
// notification among the window's children, named with the message.
QStringList heard;

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
void NoteHeard(QAccessibleEvent* event) {
  if (event->type() == QAccessible::Announcement) {
    heard << static_cast<QAccessibleAnnouncementEvent*>(event)->message();
  }
}
#else
// The notification now showing among the window's children, "" for none.
QString NotificationShown(QWidget& window) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&window);
  for (int i = 0; i < accessible->childCount(); ++i) {
    QAccessibleInterface* child = accessible->child(i);
    if (child != nullptr && child->role() == QAccessible::Notification &&
        !child->state().invisible) {
      return child->text(QAccessible::Name);
    }
  }
  return {};
}
#endif

}  // namespace

namespace {

// The role each kind of control must have, as AT-SPI passes it on: a control
// that fell back to Qt's generic Client would be a nameless "filler".
QAccessible::Role ExpectedRole(plinthar::form::ControlKind kind) {
  using plinthar::form::ControlKind;
  switch (kind) {
    case ControlKind::TextBox:
      return QAccessible::EditableText;
    case ControlKind::Button:
      return QAccessible::PushButton;
    case ControlKind::Frame:
      return QAccessible::Grouping;
    case ControlKind::CheckBox:
      return QAccessible::CheckBox;
    case ControlKind::Label:
      return QAccessible::StaticText;
    case ControlKind::PictureBox:
      break;
  }
  return QAccessible::Graphic;
}

// Without LCD.BMP Qt would call the empty picture box a label: the window
// must announce it as a picture all the same.
struct Form {
  Form() : window(dir.filePath(QStringLiteral("LCD.BMP"))) {}

  QTemporaryDir dir;
  MainWindow window;
};

// The names of the widgets behind the interface and every interface below it.
void CollectReachable(QAccessibleInterface& parent, QSet<QString>& names) {
  for (int i = 0; i < parent.childCount(); ++i) {
    QAccessibleInterface* child = parent.child(i);
    if (child == nullptr) {
      continue;
    }
    if (child->object() != nullptr) {
      names.insert(child->object()->objectName());
    }
    CollectReachable(*child, names);
  }
}

}  // namespace

class AccessibilityTest : public QObject {
  Q_OBJECT

 private slots:
  void window_is_a_window_named_with_its_title() {
    const Form form;
    QAccessibleInterface* window =
        QAccessible::queryAccessibleInterface(const_cast<MainWindow*>(&form.window));
    QVERIFY(window != nullptr);
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), form.window.windowTitle());
    QVERIFY(window->text(QAccessible::Name).startsWith(QStringLiteral("Plinthar ")));
  }

  void control_is_announced_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("role");
    for (const plinthar::form::ControlSpec* spec : plinthar::form::kControls) {
      const std::string_view name = AnnouncedNameOf(spec->name);
      QTest::newRow(spec->name) << QString::fromUtf8(spec->name)
                                << QString::fromUtf8(name.data(),
                                                     static_cast<qsizetype>(name.size()))
                                << static_cast<int>(ExpectedRole(spec->kind));
    }
  }

  void control_is_announced() {
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(int, role);
    QVERIFY2(!name.isEmpty(), "every control of the table has its announced name");
    const Form form;
    auto* widget = Find<QWidget>(form.window, qPrintable(control));
    QVERIFY(widget != nullptr);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(accessible != nullptr);
    QCOMPARE(accessible->text(QAccessible::Name), name);
    QCOMPARE(static_cast<int>(accessible->role()), role);
  }

  // A screen reader finds the controls by walking down from the window.
  void every_control_is_reachable_from_the_window() {
    Form form;
    QSet<QString> reached;
    CollectReachable(*QAccessible::queryAccessibleInterface(&form.window), reached);
    for (const plinthar::form::ControlSpec* spec : plinthar::form::kControls) {
      QVERIFY2(reached.contains(QString::fromUtf8(spec->name)), spec->name);
    }
  }

  // The result of a click is heard once and the focus stays where it was;
  // nothing on screen is added to what the form shows.
  void result_is_heard_without_moving_the_focus() {
    Form form;
    form.window.show();
    form.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form.window));
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // No screen reader turns accessibility on for the off-screen platform, so
    // the test does: Qt hands events on only while it is active.
    QAccessible::setActive(true);
    QAccessible::installUpdateHandler(NoteHeard);
#endif
    heard.clear();
    auto* hex = Find<QLineEdit>(form.window, "Text2");
    auto* convert = Find<QPushButton>(form.window, "Command1");
    hex->setFocus();
    QTest::keyClicks(hex, QStringLiteral("3F"));
    convert->setFocus();
    QTest::keyClick(convert, Qt::Key_Space);
    QCOMPARE(QApplication::focusWidget(), convert);
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    heard << NotificationShown(form.window);
#endif
    auto* pin = Find<QWidget>(form.window, "Check6");
    pin->setFocus();
    QTest::keyClick(pin, Qt::Key_Space);
    QCOMPARE(QApplication::focusWidget(), pin);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessible::installUpdateHandler(nullptr);
#else
    heard << NotificationShown(form.window);
#endif
    QCOMPARE(heard, QStringList({QStringLiteral("二进制 111111，十六进制 0x3F，十制制数 63"),
                                 QStringLiteral("二进制 11111，十六进制 0x1F，十制制数 31")}));
    // Whatever carries the message, a sighted user sees none of it.
    for (const QWidget* child : form.window.findChildren<QWidget*>()) {
      if (!child->objectName().isEmpty() &&
          plinthar::testing::AnnouncedNameOf(qPrintable(child->objectName())).empty()) {
        QVERIFY2(child->size().isEmpty(), qPrintable(child->objectName()));
      }
    }
  }

  // Command3 is announced by the caption it shows now, not the one it had.
  void toggle_button_is_announced_by_its_current_caption() {
    Form form;
    auto* toggle = Find<QPushButton>(form.window, "Command3");
    QVERIFY(toggle != nullptr);
    toggle->click();
    QCOMPARE(QAccessible::queryAccessibleInterface(toggle)->text(QAccessible::Name),
             QString::fromUtf8(plinthar::testing::kClearCaption));
  }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"

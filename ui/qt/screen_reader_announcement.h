#pragma once

#include <QString>
#include <QWidget>

namespace plinthar {

// Has screen readers say a message once, politely, without moving the focus:
// the form's result of an operation, which the window only delivers.
//
// Qt 6.8 and later send it as an announcement (AT-SPI's Announcement
// signal). Older Qt has no such event; there the message becomes the
// accessible description of the focused control, whose change Orca's
// default script speaks for the control that has the focus. Nothing on
// screen changes either way.
void AnnounceToScreenReaders(QWidget& window, const QString& message);

}  // namespace plinthar

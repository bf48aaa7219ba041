#pragma once
// The conversation panels where objects open: in the conversation when a host offers it, else
// full screen.
#include <QCoro/QCoroTask>
#include <QString>

class QWidget;

namespace quandrel {

// One person's thread, titled by the name until the server gives its own.
QCoro::Task<> showThreadObject(QWidget* context, QString name, QString userId);

}  // namespace quandrel

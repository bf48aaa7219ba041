#pragma once
#include <QCoro/QCoroTask>
#include <QStringList>

namespace quandrel {

class Host;
class QuandrelApp;

// The app's start, in order: arguments, reporter, trust, fonts, outdoor look, deferred
// sections, the confirmation hook, then the root view inside the one state scope.
// Returns once the root view is running.
QCoro::Task<> appMain(QStringList arguments, Host* host);

// The root view made by appMain (null before).
[[nodiscard]] QuandrelApp* rootView();

}  // namespace quandrel

extern "C" Q_DECL_EXPORT int quandrel_app_main(quandrel::Host* host);

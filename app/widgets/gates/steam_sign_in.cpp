#include "widgets/gates/steam_sign_in.h"

namespace quandrel {

QCoro::Task<> openSteamSignIn(QWidget* context, QString accountId, QString accountLabel) {
    (void)context;
    (void)accountId;
    (void)accountLabel;
    co_return;
}

}  // namespace quandrel

#include "objects/settings/settings_openers.h"

#include "l10n/object_words_texts.h"
#include "objects/framework/object_places.h"
#include "objects/settings/my_results_object.h"
#include "objects/settings/security_object.h"
#include "shell/cards/object_views.h"
#include "theme/object_style.h"

namespace quandrel {

QCoro::Task<> showSetupObject(QWidget* context) {
    namespace owt = objectWordsTexts;
    std::function<QWidget*()> builder = []() -> QWidget* {
        const std::optional<AppContext> app = openerContext();
        if (!app) return nullptr;
        return objectPanelIn(QStringLiteral("setup"), QStringLiteral("accounts"), nullptr, *app)();
    };
    DeskObjectShow show{std::move(builder),       QColor::fromRgba(objtone::accent), QStringLiteral("accounts"),
                        QStringLiteral("setup"),  owt::ow(owt::kSetupText),          owt::ow(owt::kSetup)};
    QCoro::Task<> showing = showDeskObject(context, std::move(show));
    co_await std::move(showing);
}

QCoro::Task<> showSecurityObject(QWidget* context) {
    namespace owt = objectWordsTexts;
    std::function<QWidget*()> builder = [] { return static_cast<QWidget*>(new SecurityObject); };
    DeskObjectShow show{std::move(builder),        QColor::fromRgba(objtone::accent), QStringLiteral("settings"),
                        QStringLiteral("security"), owt::ow(owt::kSecurityText),      owt::ow(owt::kSecurity)};
    QCoro::Task<> showing = showDeskObject(context, std::move(show));
    co_await std::move(showing);
}

QCoro::Task<> showMyResultsObject(QWidget* context) {
    namespace owt = objectWordsTexts;
    std::function<QWidget*()> builder = [] { return static_cast<QWidget*>(new MyResultsObject); };
    DeskObjectShow show{std::move(builder),          QColor::fromRgba(objtone::positive), QStringLiteral("report"),
                        QStringLiteral("my-results"), owt::ow(owt::kMyResults),          owt::ow(owt::kMyResults)};
    QCoro::Task<> showing = showDeskObject(context, std::move(show));
    co_await std::move(showing);
}

}  // namespace quandrel

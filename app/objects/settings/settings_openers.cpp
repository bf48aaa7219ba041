#include "objects/settings/settings_openers.h"

#include "l10n/object_words_texts.h"
#include "objects/framework/object_places.h"
#include "theme/object_style.h"

namespace quandrel {

namespace {

namespace owt = objectWordsTexts;

// A settings piece that takes no arguments, opened with the id, section sign, accent and texts of
// its conversation line; its panel is found by kind under the section whose page would stand in.
QCoro::Task<> showSettingsPiece(QWidget* context, QString kind, QString glyph, QRgb colour, QString title, QString text,
                                QString section = QStringLiteral("settings")) {
    return showObjectOfKind(context, {std::move(kind), std::move(section), std::move(glyph), colour, std::move(title),
                                      std::move(text)});
}

}  // namespace

QCoro::Task<> showSetupObject(QWidget* context) {
    return showSettingsPiece(context, QStringLiteral("setup"), QStringLiteral("accounts"), objtone::accent,
                             owt::ow(owt::kSetup), owt::ow(owt::kSetupText), QStringLiteral("accounts"));
}

QCoro::Task<> showRiskLimitObject(QWidget* context) {
    return showSettingsPiece(context, QStringLiteral("risk-limit"), QStringLiteral("settings"), objtone::warning,
                             owt::ow(owt::kRiskLimit), owt::ow(owt::kRiskLimit));
}

QCoro::Task<> showConsolidationObject(QWidget* context) {
    return showSettingsPiece(context, QStringLiteral("consolidation"), QStringLiteral("balances"), objtone::warning,
                             owt::ow(owt::kConsolidation), owt::ow(owt::kConsolidation), QStringLiteral("balances"));
}

QCoro::Task<> showBlacklistObject(QWidget* context) {
    return showSettingsPiece(context, QStringLiteral("blacklist"), QStringLiteral("accounts"), objtone::danger,
                             owt::ow(owt::kBlacklist), owt::ow(owt::kBlacklist));
}

QCoro::Task<> showCollaboratorsObject(QWidget* context) {
    return showSettingsPiece(context, QStringLiteral("collaborators"), QStringLiteral("accounts"), objtone::accent,
                             owt::ow(owt::kCollaborators), owt::ow(owt::kCollaboratorsText));
}

QCoro::Task<> showSecurityObject(QWidget* context) {
    return showSettingsPiece(context, QStringLiteral("security"), QStringLiteral("settings"), objtone::accent,
                             owt::ow(owt::kSecurity), owt::ow(owt::kSecurityText));
}

QCoro::Task<> showMyResultsObject(QWidget* context) {
    return showSettingsPiece(context, QStringLiteral("my-results"), QStringLiteral("report"), objtone::positive,
                             owt::ow(owt::kMyResults), owt::ow(owt::kMyResults), QStringLiteral("report"));
}

}  // namespace quandrel

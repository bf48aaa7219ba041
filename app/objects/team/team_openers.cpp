/*
 * Opens the team panels by describing each as an object of a given kind, with a title, a line of
 * text and optional arguments. Each public function fills in those parts and passes them to one
 * helper, which adds the shared team strings and accent and hands the result to showObjectOfKind.
 * The returned task is that call's own.
 */
#include "objects/team/team_openers.h"

#include "l10n/object_words_texts.h"
#include "objects/framework/object_places.h"
#include "theme/object_style.h"

namespace quandrel {

namespace {

namespace tmo = objectWordsTexts;

QCoro::Task<> showTeamPiece(QWidget* context, QString kind, QString title, QString text, QVariantMap args = {}) {
    return showObjectOfKind(context, {std::move(kind), QStringLiteral("team"), QStringLiteral("team"), objtone::warning,
                                      std::move(title), std::move(text), {}, std::move(args)});
}

}  // namespace

QCoro::Task<> showTeamTaskObject(QWidget* context, qint64 number) {
    const QString title = tmo::ow(tmo::kTaskBefore) + QString::number(number);
    return showTeamPiece(context, QStringLiteral("team-task"), title, title, {{QStringLiteral("number"), number}});
}

QCoro::Task<> showTeamProposalObject(QWidget* context, qint64 number) {
    const QString title = tmo::ow(tmo::kProposalBefore) + QString::number(number);
    // The panel finds its proposal by this argument alone: for 12 the map is {"number": 12}, and
    // the key must match the one the panel's registration reads.
    return showTeamPiece(context, QStringLiteral("team-proposal"), title, title, {{QStringLiteral("number"), number}});
}

QCoro::Task<> showTeamBoardObject(QWidget* context) {
    return showTeamPiece(context, QStringLiteral("team-board"), tmo::ow(tmo::kTeamBoard), tmo::ow(tmo::kTeamBoardText));
}

QCoro::Task<> showTeamFeedObject(QWidget* context) {
    const QString title = tmo::ow(tmo::kTeamFeed);
    return showTeamPiece(context, QStringLiteral("team-feed"), title, title);
}

QCoro::Task<> showTeamPeopleObject(QWidget* context) {
    const QString title = tmo::ow(tmo::kTeamPeople);
    return showTeamPiece(context, QStringLiteral("team-people"), title, title);
}

}  // namespace quandrel

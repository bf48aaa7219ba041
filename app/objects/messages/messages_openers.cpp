/*
 * Opens one person's thread as an object: packs a builder for the panel with its colour, glyph and
 * titles, and stays suspended until showDeskObject's task ends.
 */
#include "objects/messages/messages_openers.h"

#include "l10n/talk_object_texts.h"
#include "objects/framework/object_places.h"
#include "objects/messages/thread_object.h"
#include "theme/object_style.h"

namespace quandrel {

QCoro::Task<> showThreadObject(QWidget* context, QString name, QString userId) {
    namespace mot = talkTexts;
    // Both strings are captured by copy, because name is still needed for the two titles below.
    std::function<QWidget*()> builder = [userId, name]() -> QWidget* { return new ThreadObject(userId, name); };
    DeskObjectShow show{std::move(builder),
                        QColor::fromRgba(objtone::violet),
                        QStringLiteral("messages"),
                        QStringLiteral("thread"),
                        mot::s(mot::kThreadLineBefore) + name,
                        mot::s(mot::kThreadTitleBefore) + name};
    QCoro::Task<> showing = showDeskObject(context, std::move(show));
    co_await std::move(showing);
}

}  // namespace quandrel

#pragma once
// The newcomer guide's 21 steps, one list for the guide screen and the guide object: titles,
// bodies (lines are paragraphs; blank lines may occur), the outside pages and the short clips,
// with the site and venue names filled in from the hosts table.
#include <QList>
#include <QString>
#include <functional>

#include "l10n/app_localizations.h"

namespace quandrel {

struct GuideLink final {
    QString label;
    QString address;
};

struct GuideClip final {
    QString label;
    QString clip;
};

struct GuideStep final {
    QString title;
    QString body;  // lines are paragraphs; blank lines may occur
    QList<GuideLink> links;
    QList<GuideClip> clips;
};

// The 21 steps in their order, in English for "en", in Russian otherwise; addresses and clip ids
// are the same in both.
[[nodiscard]] QList<GuideStep> guideSteps(const QString& language);
// The clip's file on the download site: the phone cut under 600 logical pixels, else (and for a
// width that is not a number) the desktop one.
[[nodiscard]] QString guideClipUrl(const QString& clip, double width);
// A guide text in that language, its site and venue names filled in.
[[nodiscard]] QString guideText(const Text& text, bool english);
// "Полная версия на сайте: " and the full guide's address without its scheme.
[[nodiscard]] QString guideSiteNote(bool english);
// Opens the address in the system browser; one the browser does not take is put on the
// clipboard instead and `copied` runs, for the caller to say so.
void guideGo(const QString& address, const std::function<void()>& copied);

}  // namespace quandrel

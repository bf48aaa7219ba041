/*
 * Draws the newcomer guide and the trading course as one panel, and opens the pages and clips its
 * buttons point to. All drawing goes through render(), which runs on construction, on showing and
 * on a change of locale; each run builds a fresh DeskObject and hands it to the frame at the end.
 * The language is found by walking up the parents, the lesson reached comes from the course
 * progress, and the ask service comes from the host, if there is one. Without that service the
 * rows and links still stand, but nothing that sends a question is offered.
 */
#include "objects/overview/guide_object.h"

#include <QEvent>
#include <QPointer>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

#include "l10n/guide_texts.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/obj_pieces.h"
#include "objects/framework/object_forms.h"
#include "platform/tied_to.h"
#include "shell/answers/market/trading_course.h"
#include "shell/chat/inline/inline_kit.h"
#include "shell/core/object_panels.h"
#include "theme/object_style.h"
#include "utils/server_hosts.h"
#include "widgets/kit/box_layouts.h"

namespace quandrel {
namespace {

namespace gt = guideTexts;
using gt::g;

// Caps the lesson reached and the lesson list, and is the total shown in the course figure.
constexpr int kCourseLessons = 9;

// Runs when a step's row is opened, perhaps long after the drawing, so the panel comes as a
// QPointer which the buttons test when clicked. The index goes into the object names: the first
// link of step 3 is guide-link-3-0.
QWidget* guideStepBody(const GuideStep& step, const QPointer<QWidget>& view, int index) {
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("guide-body-") + QString::number(index));
    auto* column = flushColumn(box, 8);
    // Each line of the body becomes its own note, and blank lines fall away: "a", an empty line
    // and "b" give two notes, not three.
    for (const QString& line : step.body.split(QLatin1Char('\n'))) {
        const QString paragraph = line.trimmed();
        if (paragraph.isEmpty()) continue;
        column->addWidget(objNote(paragraph, objtone::soft));
    }
    // A step with neither links nor clips ends here, so no empty button row is added beneath its
    // text.
    if (step.links.isEmpty() && step.clips.isEmpty()) return box;
    QList<QWidget*> buttons;
    for (int j = 0; j < step.links.size(); ++j) {
        // Copied out of the step, which is only borrowed for this call, while the button's action
        // runs later.
        const QString address = step.links[j].address;
        buttons << new ObjButton(ObjButtonSpec{step.links[j].label, QStringLiteral("open_in_new"),
                                               [view, address] {
                                                   if (view) GuideObject::go(view, address);
                                               },
                                               false, false, false, std::nullopt,
                                               QStringLiteral("guide-link-%1-%2").arg(index).arg(j)});
    }
    for (int j = 0; j < step.clips.size(); ++j) {
        const QString clip = step.clips[j].clip;
        buttons << new ObjButton(ObjButtonSpec{step.clips[j].label, QStringLiteral("play_circle"),
                                               [view, clip] {
                                                   if (!view) return;
                                                   // The window's width is read at the click, not when
                                                   // the button is made, so the clip address follows
                                                   // the size the window has then.
                                                   GuideObject::go(view, guideClipUrl(clip, view->window()->width()));
                                               },
                                               false, false, false, std::nullopt,
                                               QStringLiteral("guide-clip-%1-%2").arg(index).arg(j)});
    }
    QWidget* wrap = objButtons(buttons);
    wrap->setObjectName(QStringLiteral("guide-buttons-") + QString::number(index));
    column->addWidget(wrap);
    return box;
}

}  // namespace

// The walk starts at the view itself and goes on through parentWidget(), which also leads out of a
// child window to the widget that owns it. With a locale set nowhere on the way, the default
// QLocale decides; a German one gives "ru", as does any language but English.
QString guideLanguageOf(const QWidget* view) {
    QLocale locale;
    for (const QWidget* w = view; w; w = w->parentWidget()) {
        // Qt sets this attribute when a widget is given a locale of its own, which tells it from
        // one that merely inherits.
        if (w->testAttribute(Qt::WA_SetLocale)) {
            locale = w->locale();
            break;
        }
    }
    return locale.language() == QLocale::English ? QStringLiteral("en") : QStringLiteral("ru");
}

// This first drawing may come before the panel stands under a host; showEvent() draws again once
// it is seen.
GuideObject::GuideObject(QWidget* parent) : FramedPanel(QStringLiteral("guide-object"), parent) {
    setProperty("quandrel.updatesInPlace", true);
    render();
}

void GuideObject::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The host, the course and the surroundings are read again whenever the panel is seen.
    render();
}

// Qt also sends LocaleChange when a parent's locale is passed down, so the texts follow a language
// switched while the panel is open.
void GuideObject::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LocaleChange) render();
}

// Static, so that button actions can call it with a guarded pointer. The notice that the link was
// copied is tied to the view and needs it alive.
void GuideObject::go(QWidget* view, const QString& address) {
    guideGo(address, tiedTo(view, [view] { objSay(view, g(gt::kLinkCopied)); }));
}

void GuideObject::render() {
    const QString language = guideLanguageOf(this);
    const bool en = language == QLatin1String("en");
    // Keeps the number a real lesson: a progress of 0 reads as 1 and one of 12 as 9. The titles,
    // dots and questions below rely on that range.
    const int reached = std::clamp(CourseProgress::current(), 1, kCourseLessons);
    // A panel with no host gets an empty call, which tests false below and so leaves out each
    // asking action.
    InlineHost* host = InlineHost::of(this);
    const HostCall<const QString&> ask = host ? host->services().ask : HostCall<const QString&>{};
    const QPointer<QWidget> self(this);
    ObjKeep* keep = _keep;

    DeskObject o;
    o.kind = QStringLiteral("guide");
    o.subtitle = guideText(gt::kIntro, en);
    o.figures = {{g(gt::kStepsFigure), QString::number(qsizetype(std::size(gt::kSteps))), objtone::light},
                 {g(gt::kCourseFigure), g(gt::kLessonOf).arg(reached).arg(kCourseLessons), objtone::paleBlue}};

    // The steps' rows stay from show to show; a change of language makes them anew.
    const QList<GuideStep> steps = guideSteps(language);
    QList<KeptPart> rows;
    for (int i = 0; i < steps.size(); ++i) {
        // A copy for the row's lambda, since the list of steps ends with this method and the row
        // may be opened later.
        const GuideStep step = steps[i];
        ObjRowSpec spec;
        // Steps count from 0 here, unlike the lessons, which count from 1.
        spec.title = QString::number(i) + QStringLiteral(". ") + step.title;
        spec.dot = objtone::paleBlue;
        spec.key = QStringLiteral("guide-") + QString::number(i);
        spec.expanded = [step, self, i] { return guideStepBody(step, self, i); };
        rows << objRowPart(spec, keep, {}, lookOf(language));
    }
    KeptColumn* list = objKeptList(keep, QStringLiteral("guide-steps"), 0, rows);
    o.sections.append([list] { return list; });

    o.sections.append([reached, ask, keep]() -> QWidget* {
        const auto lessons = [reached, ask, keep]() -> QWidget* {
            auto* box = new QWidget;
            auto* column = flushColumn(box, 0);
            const QList<CourseLesson>& all = courseLessons();
            // Bounded by the list's own size as well, because all[k - 1] must exist.
            for (int k = 1; k <= kCourseLessons && k <= all.size(); ++k) {
                ObjRowSpec spec;
                spec.title = QString::number(k) + QStringLiteral(". ") + all[k - 1].title;
                // With lesson 4 reached, 1 to 3 are marked done, 4 is the current one and 5 to 9
                // are grey. The dot is only a mark: a later lesson can be tapped too.
                spec.dot = k < reached ? objtone::positive : k == reached ? objtone::accent : objtone::grey;
                spec.key = QStringLiteral("guide-lesson-") + QString::number(k);
                if (ask) spec.onTap = [ask, k] { ask(g(gt::kAskLesson) + QString::number(k)); };
                column->addWidget(new ObjRow(spec, keep));
            }
            return box;
        };
        return new ObjFold(ObjFoldSpec{g(gt::kCourseFold), g(gt::kCourseNow) + QString::number(reached), lessons, false,
                                       true, std::nullopt, QStringLiteral("guide-course")},
                           keep);
    });

    const QString note = guideSiteNote(en);
    o.sections.append([note] { return objNote(note, std::nullopt, {}, QStringLiteral("guide-site-note")); });

    if (ask) {
        // At lesson 1 the button offers to start, from 2 on to continue with the number; either
        // way it asks for the lesson reached.
        o.primary = ObjAct{reached > 1 ? g(gt::kContinueCourse) + QString::number(reached) : g(gt::kStartCourse),
                           QStringLiteral("school"),
                           [ask, reached] { ask(g(gt::kAskLesson) + QString::number(reached)); },
                           false,
                           QStringLiteral("guide-course-go"),
                           {}};
    }
    // Needs no ask service, so it stands outside the two checks.
    o.more.append(ObjAct{g(gt::kSiteGuide), QStringLiteral("public"),
                         [self] {
                             if (self) GuideObject::go(self, kGuidePageAddress);
                         },
                         false, QStringLiteral("guide-site"), {}});
    if (ask) {
        o.more.append(ObjAct{g(gt::kCourseAgain), QStringLiteral("replay"), [ask] { ask(g(gt::kAskAgain)); }, false,
                             QStringLiteral("guide-course-again"), {}});
    }
    _frame->setObject(std::move(o));
}

QUANDREL_OBJECT_PANEL(guide, "guide", [](const ObjectPanelAsk&) -> QWidget* { return new GuideObject; });

}  // namespace quandrel

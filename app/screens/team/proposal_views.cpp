/*
 * Turns the plain data of one proposal into widgets: state words and colours, badges, the heading,
 * the passport, checks, preview, changed files and the acceptance line. The small string-to-word,
 * string-to-colour and string-to-icon functions sit at the bottom, and the larger views call them
 * so that the same state looks the same on a card and on the full page. Views are built once from
 * their argument and returned without a parent, so the caller places them and builds new ones when
 * the data changes. Click handlers set here capture copies, so the structs may go away after the
 * call. States arrive as strings, and an unrecognised one takes the last branch instead of
 * failing. stateMark and acceptLine can return null, which callers have to test for.
 */
#include "screens/team/proposal_views.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "l10n/team_decision_texts.h"
#include "screens/team/preview_shots.h"
#include "screens/team/team_views.h"
#include "theme/app_theme.h"
#include "theme/metrics.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/clamped_text.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/wrap_layout.h"

namespace quandrel {

namespace tdt = teamDecisionTexts;

namespace {

// Opaque ARGB value shared by the deletion counts and the failed transfer stage, which keeps both
// apart from the theme's red.
constexpr QRgb kRose = 0xFFFF7591;

// Drops the part before the first slash and keeps the rest, later slashes included: "ci/build"
// gives "build" and "ci/build/linux" gives "build/linux". A context without a slash gives an empty
// string, so required contexts need a prefix to have a visible name.
QString checkShort(const QString& context) { return context.section(QLatin1Char('/'), 1); }

// The default weight of 400 is the regular face; headings pass 600 to 800. The colour goes through
// teamInk, as it does for the icons and badges here, so a raw QRgb never reaches a label directly.
QLabel* pvLabel(const QString& text, qreal size, QRgb color, int weight = 400) {
    return plainLabel(text, AppTheme::textFont(size, weight), teamInk(color));
}

// Wrapping is turned off so that a branch name, a path or a count such as "+12" stays on one line.
// Text that may be long and should break belongs in pvLabel or ClampedText instead.
QLabel* pvMono(const QString& text, qreal size, QRgb color, int weight = 400) {
    QLabel* l = plainLabel(text, monoStyle(AppTheme::textFont(size, weight)), teamInk(color));
    l->setWordWrap(false);
    return l;
}

// A row that runs its action on a click (none: a plain row).
class PvTapRow final : public QWidget {
public:
    // The action is fixed at construction, so the cursor is chosen once here and has no need to
    // follow later changes. An empty function leaves the normal cursor, and the row then does not
    // look clickable.
    explicit PvTapRow(std::function<void()> tap) : _tap(std::move(tap)) {
        setMinimumHeight(44);
        if (_tap) setCursor(Qt::PointingHandCursor);
    }
    [[nodiscard]] bool tappable() const { return bool(_tap); }
    // Calling an empty std::function throws std::bad_function_call, so the test is what lets a
    // plain row receive clicks without effect.
    void tap() const {
        if (_tap) _tap();
    }

protected:
    // Acts on release, not on press, and only while the pointer is still inside the row. Pressing
    // the row, dragging off it and letting go therefore cancels the click. The position is local
    // to the widget, which is why it can be compared with rect().
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) tap();
    }

private:
    std::function<void()> _tap;
};

}  // namespace

// "failure" and "error" get different words here although checkStateColor paints both red: the
// text is the only place where the two can be told apart. Anything unknown, an empty string
// included, reads as not started.
QString checkStateWord(const QString& state) {
    if (state == QLatin1String("success")) return tdt::ru(tdt::kCheckPassed);
    if (state == QLatin1String("failure")) return tdt::ru(tdt::kCheckFailed);
    if (state == QLatin1String("error")) return tdt::ru(tdt::kCheckError);
    if (state == QLatin1String("pending")) return tdt::ru(tdt::kCheckRunning);
    return tdt::ru(tdt::kCheckNone);
}

// Must cover the same states as checkStateWord and the icon choice in checksView. A state added to
// only one of them would show, for instance, a new word beside the muted colour of a check that
// has not started.
QRgb checkStateColor(const QString& state) {
    if (state == QLatin1String("success")) return teamtone::green;
    if (state == QLatin1String("failure") || state == QLatin1String("error")) return teamtone::red;
    if (state == QLatin1String("pending")) return teamtone::yellow;
    return teamtone::muted;
}

// Colours the passport panel, while riskChip picks its own colour with the same three-way choice.
// Both treat any value other than "high" and "medium" as low, so a new level has to be added in
// both or the panel and its chip will disagree.
QRgb riskColor(const QString& risk) {
    if (risk == QLatin1String("high")) return teamtone::red;
    if (risk == QLatin1String("medium")) return teamtone::yellow;
    return teamtone::green;
}

// Only the high level carries an icon, so it stands out by more than its colour. The accessible
// name repeats the text chosen for the badge and follows the same order of tests.
QWidget* riskChip(const QString& risk) {
    KitBadge* chip = nullptr;
    if (risk == QLatin1String("high"))
        chip = new KitBadge(tx(tdt::kRiskHigh), teamInk(teamtone::red), QStringLiteral("warning_amber"));
    else if (risk == QLatin1String("medium"))
        chip = new KitBadge(tx(tdt::kRiskMedium), teamInk(teamtone::yellow));
    else
        chip = new KitBadge(tx(tdt::kRiskLow), teamInk(teamtone::green));
    chip->setObjectName(QStringLiteral("team-risk"));
    chip->setAccessibleName(risk == QLatin1String("high")     ? tx(tdt::kRiskHigh)
                            : risk == QLatin1String("medium") ? tx(tdt::kRiskMedium)
                                                              : tx(tdt::kRiskLow));
    return chip;
}

// The order of the tests is the priority, because a proposal can match several at once. An
// approved draft shows only the draft badge, and a merged proposal shows only the merged one
// whatever its review says. An open proposal with no review decision matches none and yields null,
// so the caller must test the result before adding it to a layout.
QWidget* stateMark(const Proposal& p) {
    KitBadge* badge = nullptr;
    if (p.state == QLatin1String("merged"))
        badge = new KitBadge(tx(tdt::kInBot), teamInk(teamtone::green), QStringLiteral("check"));
    else if (p.state == QLatin1String("closed"))
        badge = new KitBadge(tx(tdt::kClosed), teamInk(teamtone::muted));
    else if (p.draft)
        badge = new KitBadge(tx(tdt::kDraft), teamInk(teamtone::muted));
    else if (p.review.decision == QLatin1String("approved"))
        badge = new KitBadge(tx(tdt::kApproved), teamInk(teamtone::green));
    else if (p.review.decision == QLatin1String("changes_requested"))
        badge = new KitBadge(tx(tdt::kChangesRequested), teamInk(teamtone::yellow));
    // The name is set once for all five variants; the null case has to be skipped here.
    if (badge) badge->setObjectName(QStringLiteral("proposal-state"));
    return badge;
}

// An unknown key still gets an icon, so a passport with a new kind of flag is displayed without a
// change here. Such a flag shows the bookmark in the yellow that flagColor gives by default.
QString flagIcon(const QString& key) {
    if (key == QLatin1String("new_host")) return QStringLiteral("public");
    if (key == QLatin1String("server_settings")) return QStringLiteral("tune");
    if (key == QLatin1String("runs_programs")) return QStringLiteral("code");
    if (key == QLatin1String("money")) return QStringLiteral("payments");
    return QStringLiteral("bookmark");
}

// Red is kept for flags about running programs and about money; the other keys, known or not, are
// yellow.
QRgb flagColor(const QString& key) {
    if (key == QLatin1String("runs_programs") || key == QLatin1String("money")) return teamtone::red;
    return teamtone::yellow;
}

// Unlike stateMark, the tests here are independent, so several badges can stand side by side: an
// approved draft shows both the draft and the approved badge. Age and branch are left out when
// empty, so they leave no gap in the wrapping line. The age is measured against `now`, which the
// caller can fix to get a repeatable result.
QWidget* proposalHead(const Proposal& p, const QDateTime& now) {
    auto* head = new QWidget;
    head->setObjectName(QStringLiteral("proposal-head"));
    auto* column = flushColumn(head, space::s);
    QLabel* title = pvLabel(p.title, textSize::title, teamtone::primary, 800);
    title->setObjectName(QStringLiteral("proposal-title"));
    title->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(title);
    auto* line = new WrapLayout(8, space::xxs);
    line->addWidget(pvLabel(tx(tdt::kBy) + p.author.shown(), textSize::body, teamtone::secondary));
    const QString age = teamAge(p.createdAt, now);
    if (!age.isEmpty()) line->addWidget(pvLabel(age, textSize::body, teamtone::muted));
    if (!p.branch.isEmpty()) line->addWidget(pvMono(p.branch, textSize::small, teamtone::muted));
    if (p.state == QLatin1String("merged")) line->addWidget(new KitBadge(tx(tdt::kInBot), teamInk(teamtone::green)));
    if (p.state == QLatin1String("closed")) line->addWidget(new KitBadge(tx(tdt::kClosed), teamInk(teamtone::muted)));
    if (p.draft) line->addWidget(new KitBadge(tx(tdt::kDraft), teamInk(teamtone::muted)));
    if (p.review.decision == QLatin1String("approved")) {
        QString text = tx(tdt::kApproved);
        // The reviewer is optional; when known, the name joins the same badge after a dot instead
        // of becoming a badge of its own.
        if (p.review.by) text += QStringLiteral(" · ") + *p.review.by;
        auto* b = new KitBadge(text, teamInk(teamtone::green));
        b->setObjectName(QStringLiteral("proposal-approved"));
        line->addWidget(b);
    }
    if (p.review.decision == QLatin1String("changes_requested"))
        line->addWidget(new KitBadge(tx(tdt::kChangesRequested), teamInk(teamtone::yellow)));
    column->addLayout(line);
    return head;
}

// Builds the sections from top to bottom in the order they are added. Areas and size are always
// present, with a dash standing for no areas, and so is the risk row. The manual-only, flags and
// rules sections appear only when they have entries, so an empty list leaves no bare caption
// behind.
QWidget* passportView(const Passport& pp) {
    auto* content = new QWidget;
    auto* column = flushColumn(content, space::s);
    column->addWidget(pvLabel(tx(tdt::kTouches), textSize::small, teamtone::muted));
    if (pp.areas.empty()) {
        column->addWidget(pvLabel(QStringLiteral("—"), textSize::body, teamtone::muted));
    } else {
        auto* areas = new WrapLayout(6, 6);
        for (const PassportArea& a : pp.areas) areas->addWidget(new KitBadge(a.title, teamInk(teamtone::violet)));
        column->addLayout(areas);
    }
    auto* risk = flushRow(nullptr, space::s);
    risk->addWidget(pvLabel(tx(tdt::kRisk), textSize::small, teamtone::muted));
    risk->addWidget(riskChip(pp.risk));
    risk->addStretch(1);
    column->addLayout(risk);
    for (const QString& why : pp.riskWhy) column->addWidget(pvLabel(QStringLiteral("· ") + why, textSize::body, teamtone::secondary));
    if (!pp.manualOnly.isEmpty()) {
        auto* manual = flushRow(nullptr, space::s);
        manual->addWidget(pvLabel(tx(tdt::kByHandOnly), textSize::small, teamtone::muted));
        // The badge carries the full number of paths, not the number of rows below it, so the
        // total stays right when the list is cut.
        auto* count = new KitBadge(QString::number(pp.manualOnly.size()), teamInk(teamtone::red), QStringLiteral("back_hand"));
        count->setObjectName(QStringLiteral("team-passport-manual"));
        count->setAccessibleName(QString::number(pp.manualOnly.size()));
        manual->addWidget(count);
        manual->addStretch(1);
        column->addLayout(manual);
        column->addWidget(pvLabel(tx(tdt::kByHandWhy), textSize::body, teamtone::secondary));
        // Caps the rows so a large change cannot stretch the panel without limit. With 15 paths
        // the badge says 15, twelve rows follow and then "…"; with exactly 12 there is no "…",
        // because the later test is strictly greater. The two 12s must change together.
        for (qsizetype i = 0; i < pp.manualOnly.size() && i < 12; ++i) {
            QLabel* path = pvMono(pp.manualOnly[i], textSize::small, teamtone::muted);
            path->setObjectName(QStringLiteral("team-passport-path"));
            column->addWidget(path);
        }
        if (pp.manualOnly.size() > 12) {
            QLabel* more = pvLabel(QStringLiteral("…"), textSize::body, teamtone::muted);
            more->setObjectName(QStringLiteral("team-passport-more"));
            column->addWidget(more);
        }
    }
    if (!pp.flags.empty()) {
        column->addWidget(pvLabel(tx(tdt::kWhatCodeDoes), textSize::small, teamtone::muted));
        for (const PassportFlag& f : pp.flags) {
            // A flag gets a widget of its own, not just a layout as the rules below do, because an
            // object name with the flag's key is attached to it.
            auto* row = new QWidget;
            row->setObjectName(QStringLiteral("team-flag-") + f.key);
            auto* line = flushRow(row, space::s);
            line->addWidget(new IconView(flagIcon(f.key), 15, teamInk(flagColor(f.key))), 0, Qt::AlignTop);
            auto* texts = flushColumn(nullptr, 0);
            QLabel* title = pvLabel(f.title, textSize::body, teamtone::primary, 700);
            title->setObjectName(QStringLiteral("team-flag-title"));
            texts->addWidget(title);
            if (!f.why.isEmpty()) {
                QLabel* why = pvLabel(QStringLiteral("— ") + f.why, textSize::body, teamtone::muted);
                why->setObjectName(QStringLiteral("team-flag-why"));
                texts->addWidget(why);
            }
            // Stretch 1 hands the spare width to the texts, so long explanations wrap beside the
            // icon, which keeps its size at the top.
            line->addLayout(texts, 1);
            column->addWidget(row);
        }
    }
    if (!pp.rules.empty()) {
        column->addWidget(pvLabel(tx(tdt::kRulesAtStake), textSize::small, teamtone::muted));
        for (const PassportRule& r : pp.rules) {
            auto* line = flushRow(nullptr, space::s);
            line->addWidget(new IconView(QStringLiteral("gavel"), 15, teamInk(teamtone::red)), 0, Qt::AlignTop);
            auto* texts = flushColumn(nullptr, 0);
            texts->addWidget(pvLabel(r.title, textSize::body, teamtone::primary, 700));
            if (!r.why.isEmpty()) texts->addWidget(pvLabel(QStringLiteral("— ") + r.why, textSize::body, teamtone::muted));
            line->addLayout(texts, 1);
            column->addLayout(line);
        }
    }
    auto* size = new WrapLayout(10, space::xxs);
    size->addWidget(pvLabel(tx(tdt::kSize), textSize::small, teamtone::muted));
    size->addWidget(pvLabel(tx(tdt::kFilesCount) + QString::number(pp.files), textSize::body, teamtone::secondary));
    size->addWidget(pvMono(QStringLiteral("+") + QString::number(pp.additions), textSize::body, teamtone::green));
    // U+2212 is the real minus sign, not the hyphen, so it pairs with the plus before it. The
    // counts are expected to be plain magnitudes: 7 deletions show as "−7".
    size->addWidget(pvMono(QStringLiteral("\u2212") + QString::number(pp.deletions), textSize::body, kRose));
    size->addWidget(pp.testsTouched ? new KitBadge(tx(tdt::kTestsTouched), teamInk(teamtone::green))
                                    : new KitBadge(tx(tdt::kNoTestChanged), teamInk(teamtone::yellow)));
    column->addLayout(size);
    // The accent uses the same pp.risk as the chip inside, so the frame signals the level before
    // the text is read.
    auto* panel = new KitPanel(content, inset::panel, {}, teamInk(riskColor(pp.risk)));
    panel->setObjectName(QStringLiteral("team-passport"));
    return panel;
}

// Walks the required contexts, not the reported items, so a check that has not reported still gets
// its row and reported checks outside that list get none. The order on screen is the order of
// requiredContexts(), whatever order the results arrived in.
QWidget* checksView(const TeamChecks& checks) {
    auto* content = new QWidget;
    auto* column = flushColumn(content, 0);
    for (const QString& context : TeamChecks::requiredContexts()) {
        const QString state = checks.stateOf(context);
        const auto item = checks.item(context);
        // A check without an item or an address has no link. The empty url then decides two things
        // together: `tap` stays empty, which makes a plain row, and the open_in_new icon is not
        // added.
        const std::optional<QString> url = item ? item->url : std::nullopt;
        std::function<void()> tap;
        if (url) tap = [url] { openTeamUrl(nullptr, url); };
        auto* row = new PvTapRow(std::move(tap));
        row->setObjectName(QStringLiteral("check-") + context);
        auto* line = rowLayout(row, QMargins(0, space::xxs, 0, space::xxs), space::sm);
        // Starts from the icon for a check that has not started, which also serves unknown states,
        // matching the fallbacks of checkStateWord and checkStateColor.
        QString icon = QStringLiteral("radio_button_unchecked");
        if (state == QLatin1String("success")) icon = QStringLiteral("check_circle");
        else if (state == QLatin1String("failure") || state == QLatin1String("error")) icon = QStringLiteral("cancel");
        else if (state == QLatin1String("pending")) icon = QStringLiteral("hourglass_top");
        auto* mark = new IconView(icon, 20, teamInk(checkStateColor(state)));
        mark->setObjectName(QStringLiteral("check-mark"));
        line->addWidget(mark, 0, Qt::AlignVCenter);
        auto* texts = flushColumn(nullptr, 0);
        QLabel* title = pvLabel(checkShort(context) + QStringLiteral(" — ") + checkStateWord(state), textSize::body,
                                teamtone::primary, 600);
        title->setObjectName(QStringLiteral("check-title"));
        texts->addWidget(title);
        if (item && !item->description.isEmpty())
            texts->addWidget(pvLabel(item->description, textSize::small, teamtone::muted));
        line->addLayout(texts, 1);
        if (url) line->addWidget(new IconView(QStringLiteral("open_in_new"), 14, teamInk(teamtone::muted)));
        column->addWidget(row);
    }
    // This note comes in addition to the rows: with no results at all, the required checks are
    // still listed as not started and the note explains why.
    if (checks.items.empty()) {
        QLabel* note = pvLabel(tx(tdt::kChecksNotStarted), textSize::small, teamtone::muted);
        note->setObjectName(QStringLiteral("checks-not-started"));
        column->addWidget(note);
    }
    auto* panel = new KitPanel(content);
    panel->setObjectName(QStringLiteral("team-checks"));
    return panel;
}

// The button and the screenshots are independent of each other: shots are shown even while the
// address is absent and the building text stands in for the button. `shots` may be null and is
// passed on as it is.
QWidget* previewView(const TeamPreview& preview, TeamShotCache* shots) {
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("team-preview-view"));
    auto* column = flushColumn(view, space::s);
    if (!preview.url) {
        QLabel* building = pvLabel(tx(tdt::kPreviewBuilding), textSize::body, teamtone::muted);
        building->setObjectName(QStringLiteral("team-preview-building"));
        column->addWidget(building);
    } else {
        auto* open = new KitButton(ButtonKind::raised, tdt::kOpenPreview);
        open->setIconName(QStringLiteral("visibility"));
        open->setObjectName(QStringLiteral("team-preview"));
        open->setMinimumHeight(44);
        const QString url = *preview.url;
        // The button is also the context object, so the connection ends when it is destroyed and
        // the captured pointer is not used after that. The address is captured by value because
        // `preview` is only borrowed for this call.
        QObject::connect(open, &QPushButton::clicked, open, [open, url] { openTeamUrl(open, url); });
        column->addWidget(open, 0, Qt::AlignLeft);
    }
    // Hundreds of shots stay cheap: only those in view are fetched, and few are kept.
    if (!preview.shots.isEmpty()) column->addWidget(teamShotStrip(preview.shots, shots));
    return view;
}

// An empty list returns a bare label with a dash and no panel, so callers should rely on getting a
// QWidget and not on its type.
QWidget* filesView(const std::vector<ChangedFile>& files, std::function<void(const ChangedFile&)> open) {
    if (files.empty()) {
        QLabel* none = pvLabel(QStringLiteral("—"), textSize::body, teamtone::muted);
        none->setObjectName(QStringLiteral("team-files-none"));
        return none;
    }
    auto* content = new QWidget;
    auto* column = flushColumn(content, 0);
    // One shared copy of the callback serves all rows, so whatever it captured is not duplicated
    // per file. The last row to be destroyed releases it.
    auto shared = std::make_shared<std::function<void(const ChangedFile&)>>(std::move(open));
    for (const ChangedFile& f : files) {
        // The file is copied into the row because the vector belongs to the caller and may be gone
        // by the time of a click. The inner test lets `open` be empty, in which case a click does
        // nothing.
        auto* row = new PvTapRow([shared, f] {
            if (*shared) (*shared)(f);
        });
        row->setObjectName(QStringLiteral("team-file-") + f.path);
        auto* line = rowLayout(row, QMargins(0, space::xxs, 0, space::xxs), space::s);
        // The pencil in the muted colour is the default for modified files and for any status not
        // named below. A renamed file changes only the icon and keeps the muted colour.
        QString icon = QStringLiteral("edit");
        QRgb color = teamtone::muted;
        if (f.status == QLatin1String("added")) icon = QStringLiteral("add_box"), color = teamtone::green;
        else if (f.status == QLatin1String("deleted")) icon = QStringLiteral("indeterminate_check_box"), color = teamtone::red;
        else if (f.status == QLatin1String("renamed")) icon = QStringLiteral("compare_arrows");
        line->addWidget(new IconView(icon, 16, teamInk(color)), 0, Qt::AlignVCenter);
        auto* path = new ClampedText(f.path, monoStyle(AppTheme::textFont(textSize::small)),
                                     [] { return teamInk(teamtone::primary); }, 2);
        path->setObjectName(QStringLiteral("team-file-path"));
        line->addWidget(path, 1);
        line->addWidget(pvMono(QStringLiteral("+") + QString::number(f.additions), textSize::small, teamtone::green));
        line->addWidget(pvMono(QStringLiteral("\u2212") + QString::number(f.deletions), textSize::small, kRose));
        line->addWidget(new IconView(QStringLiteral("chevron_right"), 16, teamInk(teamtone::muted)));
        column->addWidget(row);
    }
    auto* panel = new KitPanel(content);
    panel->setObjectName(QStringLiteral("team-files"));
    return panel;
}

// Plain-text counterpart of acceptLine, which uses it as the accessible name. It lists the whole
// chain without marking the current stage. A failed transfer shows the failure word in place of
// the chain, and the version follows in either case.
QString acceptLineText(const TeamAccept& accept) {
    if (accept.state == QLatin1String("none")) return {};
    QString out = tx(tdt::kTransfer) + QStringLiteral(": ");
    // The state holds the displayed Russian word itself, not a code, so this text is both matched
    // and shown. Rewording it without changing the source of the state would send failures into
    // the branch with the stages.
    if (accept.state == tdt::ru(tdt::kStageFailed)) out += tdt::ru(tdt::kStageFailed);
    else {
        // The same words in the same order as in acceptLine; change both lists together, or the
        // spoken text will differ from the visible one.
        static const QStringList stages = {QStringLiteral("в очереди"), QStringLiteral("переносится"),
                                           QStringLiteral("проверяется"), QStringLiteral("выкатывается"),
                                           QStringLiteral("в боте")};
        out += stages.join(QStringLiteral(" → "));
    }
    if (accept.version) out += tdt::ru(tdt::kVersion) + *accept.version;
    return out;
}

// Draws the stages as one rich-text line so that it wraps like a sentence while each stage has its
// own colour and weight. The compact form, used on cards, has a smaller font and leaves out the
// note.
QWidget* acceptLine(const TeamAccept& accept, bool compact) {
    if (accept.state == QLatin1String("none")) return nullptr;
    static const QStringList stages = {QStringLiteral("в очереди"), QStringLiteral("переносится"),
                                       QStringLiteral("проверяется"), QStringLiteral("выкатывается"),
                                       QStringLiteral("в боте")};
    // Escapes the text because the label is rich text and the version comes from data: "<" has to
    // show as a character, not open a tag. The three values go to a single arg() call, which
    // replaces them in one pass, so a "%1" inside the text is left alone. HexArgb keeps the alpha
    // that the opacity has just scaled.
    const auto span = [](const QString& text, QColor color, int weight, qreal opacity = 1.0) {
        color.setAlphaF(color.alphaF() * opacity);
        return QStringLiteral("<span style=\"color:%1;font-weight:%2\">%3</span>")
            .arg(color.name(QColor::HexArgb), QString::number(weight), text.toHtmlEscaped());
    };
    QString html = span(tx(tdt::kTransfer) + QStringLiteral(": "), teamInk(teamtone::muted), 400);
    const QString failed = tdt::ru(tdt::kStageFailed);
    if (accept.state == failed) {
        html += span(failed, teamInk(kRose), 700);
    } else {
        // The position splits the chain into done, current and still to come. For "проверяется" it
        // is 2: stages 0 and 1 are drawn as done, stage 2 is bold cyan, and 3 and 4 are faded. The
        // last stage turns green when current. A state outside the list gives -1, and the `at >=
        // 0` tests then leave every stage faded.
        const qsizetype at = stages.indexOf(accept.state);
        for (qsizetype i = 0; i < stages.size(); ++i) {
            if (i > 0) html += span(QStringLiteral(" → "), teamInk(teamtone::muted), 400, 0.6);
            if (at >= 0 && i == at)
                html += span(stages[i], teamInk(stages[i] == QStringLiteral("в боте") ? teamtone::green : teamtone::cyan), 700);
            else if (at >= 0 && i < at)
                html += span(stages[i], teamInk(teamtone::secondary), 500);
            else
                html += span(stages[i], teamInk(teamtone::muted), 500, 0.55);
        }
    }
    if (accept.version) html += span(tdt::ru(tdt::kVersion) + *accept.version, teamInk(teamtone::muted), 400);
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("team-accept-line"));
    auto* column = flushColumn(box, space::xxs);
    auto* line = new QLabel(html);
    line->setTextFormat(Qt::RichText);
    line->setWordWrap(true);
    line->setFont(AppTheme::textFont(compact ? textSize::caption : textSize::note));
    line->setObjectName(QStringLiteral("team-accept-stages"));
    line->setAccessibleName(acceptLineText(accept));
    column->addWidget(line);
    // A note of nothing but spaces counts as absent, so it adds no blank line. After a failure the
    // note is red, as it then goes with the failed stage.
    if (!compact && accept.note && !accept.note->trimmed().isEmpty()) {
        QLabel* note = pvLabel(accept.note->trimmed(), textSize::note, accept.state == failed ? teamtone::red : teamtone::muted);
        note->setObjectName(QStringLiteral("team-accept-note"));
        column->addWidget(note);
    }
    return box;
}

// Short form of checksView for cards, walking the same required contexts. Only the dot and the
// short name are visible, so the state word and the description go into the tooltip, for example
// "build: " and the word, then " — " and the description if there is one.
QWidget* checkDots(const TeamChecks& checks) {
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("team-check-dots"));
    auto* wrap = new WrapLayout(10, space::xxs, view);
    for (const QString& context : TeamChecks::requiredContexts()) {
        const QString state = checks.stateOf(context);
        auto* mark = new QWidget;
        mark->setObjectName(QStringLiteral("dot-") + context);
        auto* line = flushRow(mark, 5);
        line->addWidget(new TeamDot(checkStateColor(state)), 0, Qt::AlignVCenter);
        QLabel* name = pvLabel(checkShort(context), textSize::caption, teamtone::muted);
        name->setWordWrap(false);
        line->addWidget(name);
        QString tip = checkShort(context) + QStringLiteral(": ") + checkStateWord(state);
        const auto item = checks.item(context);
        if (item && !item->description.isEmpty()) tip += QStringLiteral(" — ") + item->description;
        mark->setToolTip(plainToolTip(tip));
        wrap->addWidget(mark);
    }
    return view;
}

}  // namespace quandrel

/*
 * Lists people under a search field, with a line of counts, and opens a thread on a tap. Loading
 * goes through _read, whose onShow runs render; typing runs render too, but filters the people
 * already held instead of asking the server. render puts the matches into _shownPeople before it
 * hands entries to the list, because the list's row maker looks people up there by index. The
 * search field, the counts and the "none" text sit in the list's header, so they stay in place
 * when nothing matches.
 */
#include "screens/messages/people_tab.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

#include "l10n/messages_texts.h"
#include "platform/launcher.h"
#include "screens/messages/message_bubble.h"
#include "screens/messages/message_list.h"
#include "screens/messages/messages_screen.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "state/api_client_holder.h"
#include "theme/app_theme.h"
#include "theme/icons.h"
#include "theme/kit_style.h"
#include "theme/messages_style.h"
#include "theme/smooth_painter.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/glow_ink_well.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/lazy_rows.h"
#include "widgets/kit/plain_label.h"

namespace quandrel {

namespace {
namespace pmt = messagesTexts;

const MessagesStyle& pplSt() { return style::messages; }

// The creator's small badge: the word on a tint of the creator's yellow.
class CreatorBadge final : public QLabel {
public:
    CreatorBadge() {
        setObjectName(QStringLiteral("person-creator"));
        setTextFormat(Qt::PlainText);
        setText(tx(pmt::creator));
        setFont(AppTheme::textFont(pplSt().creatorBadge, 600));
        inkLabel(this, AppTheme::current().shown(pplSt().creatorColour));
        setContentsMargins(space::xs, 1, space::xs, 1);
        // Fixed both ways, so the title row cannot stretch the badge beyond its text and margins.
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        SmoothPainter p(this);
        p.setPen(Qt::NoPen);
        p.setBrush(withOpacity(QColor::fromRgba(pplSt().creatorColour), pplSt().creatorBadgeFill));
        p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        // Qt allows one active painter per widget, and QLabel::paintEvent opens its own, so this
        // one must end first. The tint is painted before the label so that the word lies on top.
        p.end();
        QLabel::paintEvent(e);
    }
};

class PersonRow final : public QWidget {
public:
    // Takes a snapshot of the person; a later change shows once the row is made again.
    explicit PersonRow(const Person& person) {
        setObjectName(QStringLiteral("person-") + person.userId);
        const AppTheme& t = AppTheme::current();
        auto* outer = flushColumn(this);
        auto* body = new QWidget;
        auto* row = new QHBoxLayout(body);
        row->setContentsMargins(pplSt().row);
        row->setSpacing(pplSt().rowGap);
        // Passes the creator flag on, so the creator's disc is yellow here, unlike in the chats
        // tab.
        row->addWidget(new MessagesAvatar(person.displayName, person.online, person.isCreator), 0, Qt::AlignVCenter);
        auto* texts = flushColumn(nullptr, space::hair);
        auto* titleRow = flushRow(nullptr, space::s);
        auto* name = new ElidedLine(person.displayName, AppTheme::textFont(textSize::regular, 600), t.text);
        name->setObjectName(QStringLiteral("person-name"));
        titleRow->addWidget(name, 0);
        if (person.isCreator) titleRow->addWidget(new CreatorBadge, 0, Qt::AlignVCenter);
        // Takes up the spare width, so the badge stands right after the name and not at the far
        // edge.
        titleRow->addStretch(1);
        texts->addLayout(titleRow);
        QLabel* state = plainLabel(tx(person.online ? pmt::online : pmt::offline), AppTheme::textFont(pplSt().subtitle),
                                   person.online ? t.shown(pplSt().online) : t.role(t.mutedText));
        state->setObjectName(QStringLiteral("person-state"));
        texts->addWidget(state);
        row->addLayout(texts, 1);
        row->addWidget(new IconView(QStringLiteral("chat_bubble_outline"), pplSt().chatIcon, t.role(t.mutedText)), 0,
                       Qt::AlignVCenter);
        _well = new GlowInkWell(body);
        _well->setObjectName(QStringLiteral("person-row"));
        outer->addWidget(_well);
    }
    [[nodiscard]] GlowInkWell* well() const { return _well; }

private:
    GlowInkWell* _well = nullptr;
};

// Covers what the row shows of the person; the user id goes to the list beside it. The two
// constants differ, so an online person and an offline creator of the same name get different
// stamps.
quint64 personStamp(const Person& p) {
    return qHash(p.displayName) ^ (p.online ? 0x9E3779B97F4A7C15ull : 0) ^ (p.isCreator ? 0x51ull : 0);
}

}  // namespace

std::vector<Person> PeopleTab::matching(const std::vector<Person>& people, const QString& search) {
    const QString needle = search.trimmed().toLower();
    // A blank search gives everyone, in the given order.
    if (needle.isEmpty()) return people;
    std::vector<Person> out;
    // Matches anywhere in the name and ignores case: "AN" finds both "Anna" and "Ivan". The order
    // of the input is kept.
    for (const Person& p : people)
        if (p.displayName.toLower().contains(needle)) out.push_back(p);
    return out;
}

// Counts the list it is given; render passes everyone, so a search does not change the numbers.
QString PeopleTab::countLine(const std::vector<Person>& people) {
    qsizetype online = 0;
    for (const Person& p : people)
        if (p.online) ++online;
    return QString::fromUtf8(pmt::peopleCountBefore) + QString::number(people.size()) +
           QString::fromUtf8(pmt::peopleOnlineBefore) + QString::number(online);
}

PeopleTab::PeopleTab(const AppContext& context, QWidget* parent) : QWidget(parent), _ctx(context), _read(this) {
    setObjectName(QStringLiteral("people-tab"));
    auto* outer = flushColumn(this);
    // The list and its rows go with the tab, so a row never outlives what it reads.
    _list = new MessageList([this](int index) -> QWidget* {
        // Checked against the filtered list, which may have become shorter since the entries were
        // handed over.
        if (index < 0 || index >= int(_shownPeople.size())) return nullptr;
        // Copied, because render replaces _shownPeople while rows and their tap handlers may still
        // exist.
        const Person person = _shownPeople[size_t(index)];
        auto* row = new PersonRow(person);
        const AppContext ctx = _ctx;
        connect(row->well(), &GlowInkWell::tapped, row,
                [ctx, person] { openThread(ctx, person.userId, person.displayName); });
        return row;
    });
    _list->onRelook = [this] { relook(); };
    outer->addWidget(_list);
    LazyRows* rows = _list->rows();
    rows->setObjectName(QStringLiteral("people-list"));
    const AppTheme& t = AppTheme::current();
    auto* head = new QWidget;
    auto* headColumn = columnLayout(head, QMargins(space::l, space::m, space::l, space::xs), space::s);
    _search = new QLineEdit;
    _search->setObjectName(QStringLiteral("people-search"));
    KitStyle::markField(_search);
    _search->setPlaceholderText(tx(pmt::peopleSearch));
    _search->setClearButtonEnabled(true);
    _search->setMinimumHeight(style::defaultField.height - space::xxs);
    // The action is kept because its icon is a picture drawn in the theme's ink; relook has to
    // replace it.
    _searchIcon = _search->addAction(glyphIcon(QStringLiteral("search"), t.role(t.mutedText), 18, devicePixelRatioF()),
                       QLineEdit::LeadingPosition);
    connect(_search, &QLineEdit::textChanged, this, &PeopleTab::setSearch);
    headColumn->addWidget(_search);
    _count = plainLabel(QString(), AppTheme::textFont(pplSt().countLine), t.role(t.mutedText));
    _count->setObjectName(QStringLiteral("people-count"));
    headColumn->addWidget(_count);
    // Part of the header and not the list's empty view, so the search field stays at hand when
    // nothing matches.
    _none = plainLabel(QString(), AppTheme::textFont(textSize::body), t.role(t.mutedText));
    _none->setObjectName(QStringLiteral("people-none"));
    _none->setAlignment(Qt::AlignCenter);
    _none->setWordWrap(true);
    _none->setContentsMargins(0, space::xxl, 0, space::xxl);
    headColumn->addWidget(_none);
    rows->setHeader(head);
    connect(rows, &LazyRows::refreshRequested, this, [this, rows] {
        QCoro::Task<> reading = load();
        launch(rows->scroll()->finishPull(this, std::move(reading)));
    });
    // Of overlapping loads only the newest counts, so an older answer never overwrites it.
    _read.setSource(clientRead<std::vector<Person>>(_ctx, [](ApiClient& c) { return c.getPeople(); }));
    // The callbacks and the source are set before load() below, so the first answer finds them in
    // place.
    _read.onShow = [this] { render(); };
    _read.onSettled = [this] { Q_EMIT loaded(); };
    // With no value and no failure yet this shows the loading view until an answer arrives.
    render();
    launch(load());
}

std::optional<QString> PeopleTab::error() const {
    return errorTextOf(_read.failure());
}

LazyRows* PeopleTab::rows() const { return _list->rows(); }

void PeopleTab::setSearch(const QString& typed) {
    // Typing only blanks leaves an empty search, which shows everyone.
    _searchText = typed.trimmed();
    render();
}

QCoro::Task<> PeopleTab::load() { return _read.read(); }

void PeopleTab::render() {
    const std::optional<std::vector<Person>>& people = _read.value();
    // A failure is looked at only when there is no value; while people are held, they stay on
    // screen.
    if (!people) {
        if (_read.failed()) {
            _list->showFailed(errorTextFor(_read.failure()), [this] { launch(load()); },
                              QStringLiteral("people-failed"));
        } else {
            _list->showLoading();
        }
        return;
    }
    // Must come before showRows: the row maker reads this vector by index, so entries and vector
    // have to agree.
    _shownPeople = matching(*people, _searchText);
    _count->setText(countLine(*people));
    // Two reasons for an empty list: nobody was returned at all, or the search matched none of
    // them. With 12 people and no match, the second text is used.
    if (_shownPeople.empty()) _none->setText(tx(people->empty() ? pmt::peopleAlone : pmt::peopleNoMatch));
    _none->setVisible(_shownPeople.empty());
    std::vector<LazyRows::Entry> entries;
    entries.reserve(_shownPeople.size());
    // Avatar plus the row's top and bottom margins, 64 with 44, 10 and 10. There is no extra pixel
    // as in the chats, since PersonRow has no separator.
    for (const Person& p : _shownPeople)
        entries.push_back({p.userId, personStamp(p), pplSt().avatar + pplSt().row.top() + pplSt().row.bottom()});
    // Also called with no entries, which keeps the header and its search field in use.
    _list->showRows(std::move(entries));
}

void PeopleTab::relook() {
    const AppTheme& t = AppTheme::current();
    // The glyph's colour is baked into the icon, so a theme change needs a new one; the labels are
    // just inked again.
    _searchIcon->setIcon(glyphIcon(QStringLiteral("search"), t.role(t.mutedText), 18, devicePixelRatioF()));
    inkLabel(_count, t.role(t.mutedText));
    inkLabel(_none, t.role(t.mutedText));
    render();
}

}  // namespace quandrel

#include "screens/messages/people_tab.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "l10n/messages_texts.h"
#include "platform/launcher.h"
#include "platform/tied_to.h"
#include "screens/messages/message_bubble.h"
#include "screens/messages/messages_screen.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "state/api_client_holder.h"
#include "theme/app_theme.h"
#include "theme/icons.h"
#include "theme/kit_style.h"
#include "theme/messages_style.h"
#include "widgets/kit/glow_ink_well.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/lazy_rows.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/status_views.h"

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
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(withOpacity(QColor::fromRgba(pplSt().creatorColour), pplSt().creatorBadgeFill));
        p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        p.end();
        QLabel::paintEvent(e);
    }
};

class PersonRow final : public QWidget {
public:
    explicit PersonRow(const Person& person) {
        setObjectName(QStringLiteral("person-") + person.userId);
        const AppTheme& t = AppTheme::current();
        auto* outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        auto* body = new QWidget;
        auto* row = new QHBoxLayout(body);
        row->setContentsMargins(pplSt().row);
        row->setSpacing(pplSt().rowGap);
        row->addWidget(new MessagesAvatar(person.displayName, person.online, person.isCreator), 0, Qt::AlignVCenter);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(space::hair);
        auto* titleRow = new QHBoxLayout;
        titleRow->setSpacing(space::s);
        auto* name = new ElidedLine(person.displayName, AppTheme::textFont(textSize::regular, 600), t.text);
        name->setObjectName(QStringLiteral("person-name"));
        titleRow->addWidget(name, 0);
        if (person.isCreator) titleRow->addWidget(new CreatorBadge, 0, Qt::AlignVCenter);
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

quint64 personStamp(const Person& p) {
    return qHash(p.displayName) ^ (p.online ? 0x9E3779B97F4A7C15ull : 0) ^ (p.isCreator ? 0x51ull : 0);
}

}  // namespace

std::vector<Person> PeopleTab::matching(const std::vector<Person>& people, const QString& search) {
    const QString needle = search.trimmed().toLower();
    if (needle.isEmpty()) return people;
    std::vector<Person> out;
    for (const Person& p : people)
        if (p.displayName.toLower().contains(needle)) out.push_back(p);
    return out;
}

QString PeopleTab::countLine(const std::vector<Person>& people) {
    qsizetype online = 0;
    for (const Person& p : people)
        if (p.online) ++online;
    return QString::fromUtf8(pmt::peopleCountBefore) + QString::number(people.size()) +
           QString::fromUtf8(pmt::peopleOnlineBefore) + QString::number(online);
}

PeopleTab::PeopleTab(const AppContext& context, QWidget* parent) : QWidget(parent), _ctx(context) {
    setObjectName(QStringLiteral("people-tab"));
    _stack = new QStackedLayout(this);
    _loading = new QWidget;
    auto* wait = new QVBoxLayout(_loading);
    wait->addWidget(new Spinner(28, 3), 0, Qt::AlignCenter);
    _stack->addWidget(_loading);
    _failedHolder = new QWidget;
    new QVBoxLayout(_failedHolder);
    _stack->addWidget(_failedHolder);

    QPointer<PeopleTab> self(this);
    _rows = new LazyRows([self](int index) -> QWidget* {
        if (!self || index < 0 || index >= int(self->_shownPeople.size())) return nullptr;
        const Person person = self->_shownPeople[size_t(index)];
        auto* row = new PersonRow(person);
        const AppContext ctx = self->_ctx;
        connect(row->well(), &GlowInkWell::tapped, row,
                [ctx, person] { openThread(ctx, person.userId, person.displayName); });
        return row;
    });
    _rows->setObjectName(QStringLiteral("people-list"));
    const AppTheme& t = AppTheme::current();
    auto* head = new QWidget;
    auto* headColumn = new QVBoxLayout(head);
    headColumn->setContentsMargins(space::l, space::m, space::l, space::xs);
    headColumn->setSpacing(space::s);
    _search = new QLineEdit;
    _search->setObjectName(QStringLiteral("people-search"));
    KitStyle::markField(_search);
    _search->setPlaceholderText(tx(pmt::peopleSearch));
    _search->setClearButtonEnabled(true);
    _search->setMinimumHeight(style::defaultField.height - space::xxs);
    _searchIcon = _search->addAction(glyphIcon(QStringLiteral("search"), t.role(t.mutedText), 18, devicePixelRatioF()),
                       QLineEdit::LeadingPosition);
    connect(_search, &QLineEdit::textChanged, this, &PeopleTab::setSearch);
    headColumn->addWidget(_search);
    _count = plainLabel(QString(), AppTheme::textFont(pplSt().countLine), t.role(t.mutedText));
    _count->setObjectName(QStringLiteral("people-count"));
    headColumn->addWidget(_count);
    _none = plainLabel(QString(), AppTheme::textFont(textSize::body), t.role(t.mutedText));
    _none->setObjectName(QStringLiteral("people-none"));
    _none->setAlignment(Qt::AlignCenter);
    _none->setWordWrap(true);
    _none->setContentsMargins(0, space::xxl, 0, space::xxl);
    headColumn->addWidget(_none);
    _rows->setHeader(head);
    connect(_rows, &LazyRows::refreshRequested, this, [this] {
        QCoro::Task<> reading = load();
        launch(_rows->scroll()->finishPull(this, std::move(reading)));
    });
    _stack->addWidget(_rows);
    render();
    launch(load());
}

void PeopleTab::setSearch(const QString& typed) {
    _searchText = typed.trimmed();
    render();
}

QCoro::Task<> PeopleTab::load() {
    QPointer<PeopleTab> self(this);
    const quint64 generation = ++_generation;
    std::optional<std::vector<Person>> answer;
    std::optional<QString> failure;
    try {
        QCoro::Task<std::vector<Person>> reading = _ctx.get<ApiClientHolder>().get()->getPeople();
        answer = co_await tiedTo(this, std::move(reading));
    } catch (const ApiException& e) {
        failure = e.message();
    }
    if (!self) co_return;
    // Of overlapping loads only the newest counts, so an older answer never overwrites it.
    if (generation == _generation) {
        if (answer) {
            _people = std::move(answer);
            _error.reset();
        } else {
            _error = failure;
        }
        render();
    }
    Q_EMIT loaded();
}

void PeopleTab::render() {
    if (!_people) {
        if (_error) {
            QLayout* holder = _failedHolder->layout();
            while (QLayoutItem* item = holder->takeAt(0)) {
                delete item->widget();
                delete item;
            }
            QPointer<PeopleTab> self(this);
            auto* failed = EmptyState::failed(*_error, [self] {
                if (!self) return;
                self->_error.reset();
                self->render();
                launch(self->load());
            });
            failed->setObjectName(QStringLiteral("people-failed"));
            holder->addWidget(failed);
            _stack->setCurrentWidget(_failedHolder);
            _shown = QStringLiteral("failed");
        } else {
            _stack->setCurrentWidget(_loading);
            _shown = QStringLiteral("loading");
        }
        return;
    }
    _shownPeople = matching(*_people, _searchText);
    _count->setText(countLine(*_people));
    if (_shownPeople.empty()) _none->setText(tx(_people->empty() ? pmt::peopleAlone : pmt::peopleNoMatch));
    _none->setVisible(_shownPeople.empty());
    std::vector<LazyRows::Entry> entries;
    entries.reserve(_shownPeople.size());
    QHash<QString, int> seen;
    for (const Person& p : _shownPeople) {
        const int n = seen[p.userId]++;
        entries.push_back({n ? p.userId + QLatin1Char('#') + QString::number(n) : p.userId,
                           personStamp(p) ^ (_lookTurn * 0x100000001B3ull),
                           pplSt().avatar + pplSt().row.top() + pplSt().row.bottom()});
    }
    _rows->setEntries(std::move(entries));
    _stack->setCurrentWidget(_rows);
    _shown = QStringLiteral("list");
}

void PeopleTab::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if ((event->type() == QEvent::PaletteChange || event->type() == QEvent::LanguageChange) && !_relookDue) {
        _relookDue = true;
        QTimer::singleShot(0, this, [this] { relook(); });
    }
}

void PeopleTab::relook() {
    _relookDue = false;
    const AppTheme& t = AppTheme::current();
    _searchIcon->setIcon(glyphIcon(QStringLiteral("search"), t.role(t.mutedText), 18, devicePixelRatioF()));
    inkLabel(_count, t.role(t.mutedText));
    inkLabel(_none, t.role(t.mutedText));
    ++_lookTurn;
    render();
}

}  // namespace quandrel

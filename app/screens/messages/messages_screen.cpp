/*
 * Builds a screen from a tab bar over a stack of pages: the chats page is made at once, the
 * community and people pages on their first visit. State comes in through the holders' changed
 * signal. ChatsTab::follow turns the conversations into a loading, failed, empty or list view and
 * hands the list its entries, and the list calls back with an index to have a row made. A tap on a
 * row goes through openThread to the navigator. Renaming runs from the dialog card through its
 * sheet into applyName and AuthController, and followSession relabels the name button when that
 * holder changes.
 */
#include "screens/messages/messages_screen.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QStackedWidget>
#include <QTabBar>
#include <QTextBoundaryFinder>
#include <QTimer>
#include <QVBoxLayout>

#include "l10n/messages_texts.h"
#include "platform/launcher.h"
#include "platform/navigator.h"
#include "platform/notices.h"
#include "platform/sheets.h"
#include "platform/tied_to.h"
#include "screens/messages/community_tab.h"
#include "screens/messages/message_bubble.h"
#include "screens/messages/message_list.h"
#include "screens/messages/people_tab.h"
#include "screens/messages/thread_screen.h"
#include "services/api_exception.h"
#include "services/api_refusal.h"
#include "shell/core/page_registry.h"
#include "state/auth_controller.h"
#include "state/messages_controller.h"
#include "theme/app_theme.h"
#include "theme/kit_style.h"
#include "theme/messages_style.h"
#include "theme/smooth_painter.h"
#include "widgets/kit/app_bar.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/glow_background.h"
#include "widgets/kit/glow_ink_well.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/lazy_rows.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/status_views.h"

namespace quandrel {

namespace {
namespace mst = messagesTexts;

const MessagesStyle& msgSt() { return style::messages; }

// FNV-1a over the name's UTF-16 units: the same value for a name in every run and build.
quint32 msgNameHash(const QString& name) {
    // The 32-bit FNV offset basis. An empty name skips the loop and hashes to this value;
    // 2166136261 % 4 is 1, so it gets the second avatar tone.
    quint32 h = 2166136261u;
    for (const QChar c : name) {
        // The XOR comes before the multiplication, as FNV-1a has it. Swapping the two, or feeding
        // bytes instead of whole 16-bit units, would give people other avatar tones.
        h ^= c.unicode();
        // Unsigned, so the product wraps modulo 2^32 by definition; the hash relies on it.
        h *= 16777619u;
    }
    return h;
}

// The unread count on the accent, in the dark ink that reads on it.
class UnreadPill final : public QWidget {
public:
    // The count becomes text once and has no setter: another count needs another pill.
    explicit UnreadPill(qint64 count) : _text(QString::number(count)) {
        setObjectName(QStringLiteral("chat-unread"));
        _font = AppTheme::textFont(msgSt().unreadSize, QFont::Bold);
        // Must follow the font, since sizeHint measures the text with _font.
        setFixedSize(sizeHint());
    }
    [[nodiscard]] QSize sizeHint() const override {
        const QFontMetrics fm(_font);
        const int h = fm.height() + 2;
        // At least as wide as high, so a short count gives a circle. With h = 16, a digit 7 wide
        // and a pad of 4, the text needs 15 and the width becomes 16; a text 20 wide gives 28.
        return {std::max(h, fm.horizontalAdvance(_text) + 2 * msgSt().unreadPad), h};
    }
    [[nodiscard]] const QString& text() const { return _text; }

protected:
    void paintEvent(QPaintEvent*) override {
        SmoothPainter p(this);
        p.setPen(Qt::NoPen);
        // The raw accent in both looks: the dark ink reads on it.
        p.setBrush(QColor::fromRgba(msgSt().accent));
        p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        p.setPen(QColor::fromRgba(tone::ink));
        p.setFont(_font);
        p.drawText(rect(), Qt::AlignCenter, _text);
    }

private:
    QString _text;
    QFont _font;
};

// A conversation row: avatar, name over the last text, time over the unread pill.
class ChatRow final : public QWidget {
public:
    // Copies what it shows into its child widgets and keeps nothing of the conversation, so a row
    // does not follow later changes by itself.
    ChatRow(const Conversation& c, QWidget* parent = nullptr) : QWidget(parent) {
        setObjectName(QStringLiteral("chat-") + c.otherUserId);
        const AppTheme& t = AppTheme::current();
        auto* column = flushColumn(this, 0);
        auto* body = new QWidget;
        auto* row = new QHBoxLayout(body);
        row->setContentsMargins(msgSt().row);
        row->setSpacing(msgSt().rowGap);
        // The creator flag is false here, so in the chats the disc's tone comes from the name's
        // hash, whoever the person is.
        row->addWidget(new MessagesAvatar(c.displayName, c.online, false), 0, Qt::AlignVCenter);
        auto* texts = flushColumn(nullptr, space::hair);
        auto* name = new ElidedLine(c.displayName, AppTheme::textFont(textSize::regular, 600), t.text);
        name->setObjectName(QStringLiteral("chat-name"));
        // One line: a line break in the text is shown as a blank.
        auto* last = new ElidedLine(c.lastText, AppTheme::textFont(msgSt().subtitle), t.role(t.mutedText));
        last->setObjectName(QStringLiteral("chat-last"));
        texts->addWidget(name);
        texts->addWidget(last);
        // The stretch gives the leftover width to the texts, while the time column keeps its own.
        row->addLayout(texts, 1);
        auto* right = flushColumn(nullptr, space::xxs);
        QLabel* when = plainLabel(messageWhen(c.lastAt), AppTheme::textFont(msgSt().rowTime), t.role(t.mutedText));
        when->setObjectName(QStringLiteral("chat-when"));
        when->setAlignment(Qt::AlignRight);
        right->addWidget(when, 0, Qt::AlignRight);
        // A count of zero or below adds no pill, and the time stands alone.
        if (c.unread > 0) right->addWidget(new UnreadPill(c.unread), 0, Qt::AlignRight);
        right->addStretch(1);
        row->addLayout(right);
        // The tap area is the body alone. The separator goes into the outer column below, so a tap
        // on that line opens nothing.
        auto* well = new GlowInkWell(body);
        well->setObjectName(QStringLiteral("chat-row"));
        _well = well;
        column->addWidget(well);
        auto* line = new QWidget;
        line->setFixedHeight(1);
        line->setObjectName(QStringLiteral("chat-separator"));
        auto* lineRow = rowLayout(nullptr, QMargins(msgSt().separatorIndent, 0, 0, 0));
        lineRow->addWidget(line);
        // A plain QWidget paints its Window colour only with this on; without it the separator
        // would be invisible.
        line->setAutoFillBackground(true);
        QPalette pal = line->palette();
        pal.setColor(QPalette::Window, t.role(t.outlineVariant));
        line->setPalette(pal);
        column->addLayout(lineRow);
    }
    [[nodiscard]] GlowInkWell* well() const { return _well; }

private:
    GlowInkWell* _well = nullptr;
};

// Folds the shown fields into one number that goes to the list beside the row's user id. The
// shifts keep equal parts from cancelling out: with name and last text both "ok", two unshifted
// hashes would XOR to 0.
quint64 chatStamp(const Conversation& c) {
    // One more unread message changes bits from 17 up: a count of 1 contributes 131072. The online
    // constant flips a fixed set of bits, so going online or offline gives another stamp even when
    // the rest is equal.
    return qHash(c.displayName) ^ (qHash(c.lastText) << 1) ^ (quint64(c.lastAt.toMSecsSinceEpoch()) << 3) ^
           (quint64(c.unread) << 17) ^ (c.online ? 0x9E3779B97F4A7C15ull : 0);
}

// The rename dialog's card: the title, the field with its counter and the two buttons.
class RenameCard final : public QWidget {
public:
    // The card closes through its sheet's finish(): an invalid QVariant means cancelled, a string
    // means saved, even if it is empty. rename() relies on that difference.
    explicit RenameCard(const QString& current) {
        setObjectName(QStringLiteral("rename-dialog"));
        setMaximumWidth(msgSt().renameWidth);
        const AppTheme& t = AppTheme::current();
        auto* column = columnLayout(this, inset::dialog, space::m);
        column->addWidget(plainLabel(tx(mst::renameTitle), t.titleMedium));
        _field = new QLineEdit;
        _field->setObjectName(QStringLiteral("rename-field"));
        KitStyle::markField(_field);
        _field->setMinimumHeight(style::defaultField.height);
        // The limit is in UTF-16 units, the same unit count() shows, so the counter reaches its
        // maximum just when the field stops taking text. A character outside the basic plane, such
        // as most emoji, counts as two.
        _field->setMaxLength(msgSt().renameMost);
        _field->setPlaceholderText(tx(mst::renameHint));
        _field->setText(current);
        column->addWidget(_field);
        _counter = plainLabel(QString(), AppTheme::textFont(textSize::small), t.role(t.mutedText));
        _counter->setObjectName(QStringLiteral("rename-counter"));
        _counter->setAlignment(Qt::AlignRight);
        column->addWidget(_counter);
        connect(_field, &QLineEdit::textChanged, this, [this] { count(); });
        // The first count is made by hand, because the text was set before the signal was
        // connected.
        count();
        auto* buttons = new QHBoxLayout;
        buttons->addStretch(1);
        auto* cancel = new KitButton(ButtonKind::text, mst::renameCancel);
        cancel->setObjectName(QStringLiteral("rename-cancel"));
        auto* save = new KitButton(ButtonKind::filled, mst::renameSave);
        save->setObjectName(QStringLiteral("rename-save"));
        buttons->addWidget(cancel);
        buttons->addWidget(save);
        column->addLayout(buttons);
        // The sheet is handed over after construction by setSheet, so the pointer is tested: a
        // click without a sheet does nothing.
        connect(cancel, &QPushButton::clicked, this, [this] {
            if (_sheet) _sheet->finish(QVariant());
        });
        // A blank field still finishes with a valid, empty string; applyName decides that nothing
        // is sent.
        connect(save, &QPushButton::clicked, this, [this] {
            if (_sheet) _sheet->finish(_field->text().trimmed());
        });
        // Focus given to the card lands in the field.
        setFocusProxy(_field);
    }
    [[nodiscard]] QLineEdit* field() const { return _field; }
    // As wide as the dialog is meant to be; the sheet narrows it on a narrow window.
    [[nodiscard]] QSize sizeHint() const override { return {msgSt().renameWidth, QWidget::sizeHint().height()}; }
    void setSheet(ModalSheet* sheet) { _sheet = sheet; }

private:
    void count() {
        _counter->setText(QString::number(_field->text().size()) + QLatin1Char('/') + QString::number(msgSt().renameMost));
    }
    // The card does not own the sheet. QPointer turns null when the sheet is destroyed, which the
    // button handlers test for.
    QPointer<ModalSheet> _sheet;
    QLineEdit* _field = nullptr;
    QLabel* _counter = nullptr;
};

}  // namespace

// ---------------------------------------------------------------- shared pieces

QString messageWhen(const QDateTime& at, const QDateTime& now) {
    // Both times are made local before their dates are compared; otherwise messages near midnight
    // would fall on the wrong day. At UTC+3, 23:30 UTC on 4 May is 02:30 on 5 May and counts as
    // the fifth.
    const QDateTime local = at.toLocalTime();
    const QDate day = local.date();
    const QDate today = now.toLocalTime().date();
    const QString clock = local.toString(QStringLiteral("HH:mm"));
    if (day == today) return clock;
    // addDays works on the calendar, so on 1 March this matches the last day of February. A later
    // date than today matches neither test and gets the day and month.
    if (day == today.addDays(-1)) return QString::fromUtf8(mst::yesterdayBefore) + clock;
    return local.toString(QStringLiteral("dd.MM")) + QLatin1Char(' ') + clock;
}

QString messageWhen(const QDateTime& at) { return messageWhen(at, QDateTime::currentDateTime()); }

QString avatarLetter(const QString& name) {
    if (name.isEmpty()) return QStringLiteral("?");
    // Cuts at a grapheme boundary, so an "e" followed by a combining accent stays whole with end =
    // 2. Taking one QChar would drop the accent, or split a surrogate pair.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, name);
    const qsizetype end = graphemes.toNextBoundary();
    // toNextBoundary returns -1 when it finds no boundary; one unit is taken then.
    const QString first = name.left(end > 0 ? end : 1);
    return first.toUpper();
}

QRgb avatarColour(const QString& name, bool creator) {
    if (creator) return msgSt().creatorColour;
    // The hash is unsigned, so the index lies between 0 and 3 and the table needs at least four
    // tones. Changing the divisor would recolour people.
    return msgSt().avatarColours[msgNameHash(name) % 4];
}

// Letter and colour are worked out once from the name. There are no setters, so a new name or
// online state takes a new disc, which the tabs get by making the row again.
MessagesAvatar::MessagesAvatar(const QString& name, bool online, bool creator, QWidget* parent)
    : QWidget(parent), _letter(avatarLetter(name)), _colour(avatarColour(name, creator)), _online(online) {
    setObjectName(QStringLiteral("avatar"));
    setFixedSize(sizeHint());
    // Presses pass through the disc to the widget beneath, so a tap on the avatar counts as a tap
    // on the row.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize MessagesAvatar::sizeHint() const {
    // The room for the dot is kept even for someone offline, so the texts beside the disc start at
    // the same place in both states.
    const int side = msgSt().avatar + msgSt().onlineDotReach;
    return {side, side};
}

void MessagesAvatar::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
    const AppTheme& t = AppTheme::current();
    const QColor tone = t.shown(_colour);
    const QRectF disc(0, 0, msgSt().avatar, msgSt().avatar);
    p.setPen(Qt::NoPen);
    // The tint uses the raw colour thinned by opacity, while the letter uses the tone adapted by
    // the theme.
    p.setBrush(withOpacity(QColor::fromRgba(_colour), msgSt().avatarFill));
    p.drawEllipse(disc);
    p.setPen(tone);
    p.setFont(AppTheme::textFont(msgSt().avatarLetter, QFont::Bold));
    p.drawText(disc, Qt::AlignCenter, _letter);
    if (_online) {
        const qreal d = msgSt().onlineDot;
        // Puts the dot's far edges on the widget's own. With a disc of 44, a reach of 2 and a dot
        // of 12, it starts at 34 and ends at 46, which is the side from sizeHint.
        const qreal at = msgSt().avatar + msgSt().onlineDotReach - d;
        // The outline in the background colour sets the dot apart from the disc beneath it.
        p.setPen(QPen(t.role(t.background), 1.5));
        p.setBrush(QColor::fromRgba(msgSt().online));
        p.drawEllipse(QRectF(at, at, d, d));
    }
}

void openThread(const AppContext& context, const QString& userId, const QString& displayName) {
    Navigator* nav = context.navigator();
    // Without a navigator a tap does nothing.
    if (!nav) return;
    nav->push(new ThreadScreen(context, userId, displayName), QStringLiteral("ThreadScreen"),
              {{QStringLiteral("userId"), userId}, {QStringLiteral("displayName"), displayName}});
}

// ---------------------------------------------------------------- chats tab

ChatsTab::ChatsTab(const AppContext& context, QWidget* parent) : QWidget(parent), _ctx(context) {
    setObjectName(QStringLiteral("chats-tab"));
    auto* outer = flushColumn(this);
    // The list and its rows go with the tab, so a row never outlives what it reads.
    _list = new MessageList([this](int index) -> QWidget* {
        const auto& list = _ctx.get<MessagesController>().state().conversations;
        // The state is read when the row is asked for, which can be after the list has become
        // shorter, so the index is checked again and a null means no row.
        if (index < 0 || index >= int(list.size())) return nullptr;
        // A copy, not a reference: the tap handler outlives this call, and the holder may replace
        // its list meanwhile.
        const Conversation c = list[size_t(index)];
        auto* row = new ChatRow(c);
        const AppContext ctx = _ctx;
        // The row is the connection's context, so the handler goes with it. It captures copies of
        // the context and the conversation and does not need the tab.
        connect(row->well(), &GlowInkWell::tapped, row, [ctx, c] { openThread(ctx, c.otherUserId, c.displayName); });
        return row;
    });
    _list->onRelook = [this] { relook(); };
    outer->addWidget(_list);

    // The placeholder, in a scroll that can be pulled.
    auto* emptyBody = new QWidget;
    emptyBody->setObjectName(QStringLiteral("chats-empty"));
    auto* emptyColumn = columnLayout(emptyBody, QMargins(space::xxl, space::huge, space::xxl, space::huge), space::m);
    emptyColumn->addStretch(1);
    const AppTheme& t = AppTheme::current();
    _emptyIcon = new IconView(QStringLiteral("forum"), msgSt().emptyIcon, t.role(t.mutedText));
    emptyColumn->addWidget(_emptyIcon, 0, Qt::AlignHCenter);
    _emptyTitle = plainLabel(tx(mst::chatsEmptyTitle), AppTheme::textFont(textSize::large, QFont::Bold), t.text);
    _emptyTitle->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(_emptyTitle);
    _emptyLine = plainLabel(tx(mst::chatsEmptyLine), AppTheme::textFont(textSize::body), t.role(t.mutedText));
    _emptyLine->setAlignment(Qt::AlignCenter);
    _emptyLine->setWordWrap(true);
    emptyColumn->addWidget(_emptyLine);
    auto* find = new KitButton(ButtonKind::filled, mst::findPeople);
    find->setObjectName(QStringLiteral("chats-find-people"));
    find->setIconName(QStringLiteral("person_search"));
    connect(find, &QPushButton::clicked, this, &ChatsTab::peopleWanted);
    emptyColumn->addWidget(find, 0, Qt::AlignHCenter);
    // Stretches of 1 above and 2 below put the group above the middle: of 300 spare pixels, 100 go
    // above and 200 below.
    emptyColumn->addStretch(2);
    auto* emptyScroll = new PullRefreshScroll(emptyBody);
    emptyScroll->setWidgetResizable(true);
    connect(emptyScroll, &PullRefreshScroll::refreshRequested, this, [this, emptyScroll] {
        // A QCoro task starts running when it is called, so the load is already under way when
        // finishPull takes it. Tasks can only be moved, hence the std::move.
        QCoro::Task<> reading = _ctx.get<MessagesController>().load();
        launch(emptyScroll->finishPull(this, std::move(reading)));
    });
    _list->setEmpty(emptyScroll);

    LazyRows* rows = _list->rows();
    rows->setObjectName(QStringLiteral("chats-list"));
    // A blank strip after the last row, at the end of the list where the floating write button
    // lies over it.
    auto* foot = new QWidget;
    foot->setFixedHeight(msgSt().listFoot);
    rows->setTrailer(foot);
    connect(rows, &LazyRows::refreshRequested, this, [this, rows] {
        QCoro::Task<> reading = _ctx.get<MessagesController>().load();
        launch(rows->scroll()->finishPull(this, std::move(reading)));
    });

    // A direct child of the tab and in no layout, because it floats over the list; placeWrite sets
    // its geometry.
    _write = new KitButton(ButtonKind::filled, mst::write, this);
    _write->setObjectName(QStringLiteral("chats-write"));
    _write->setIconName(QStringLiteral("edit"));
    connect(_write, &QPushButton::clicked, this, &ChatsTab::peopleWanted);

    connect(&_ctx.get<MessagesController>(), &Holder::changed, this, &ChatsTab::follow);
    // Called by hand since the signal reports later changes only. It comes last because follow()
    // uses the list, its empty view and the write button.
    follow();
}

LazyRows* ChatsTab::rows() const { return _list->rows(); }

QWidget* ChatsTab::emptyView() const { return _list->emptyView(); }

void ChatsTab::follow() {
    const MessagesState& s = _ctx.get<MessagesController>().state();
    // Until the screen's first load has started, an empty list says nothing yet.
    if (s.loading || s.error || !s.conversations.empty()) _seenLoad = true;
    QString next;
    // Conversations win over the other flags: with three chats held and a reload running or
    // failed, the list stays up. Loading and error decide the view only when there is nothing to
    // list.
    if (s.conversations.empty()) {
        // Before the first load the state can be empty with neither loading nor error set.
        // _seenLoad is false then, so the loading view is picked and the placeholder does not
        // flash. Once set, the flag stays set.
        if (s.loading || !_seenLoad) next = QStringLiteral("loading");
        else if (s.error) next = QStringLiteral("failed");
        else next = QStringLiteral("empty");
    } else {
        next = QStringLiteral("list");
    }
    // "failed" is chosen only after s.error was found set, so it can be dereferenced here. The
    // callback handed over starts a new load.
    if (next == QLatin1String("failed")) {
        _list->showFailed(*s.error, [this] { launch(_ctx.get<MessagesController>().load()); },
                          QStringLiteral("chats-failed"));
    } else if (next == QLatin1String("loading")) {
        _list->showLoading();
    } else if (next == QLatin1String("empty")) {
        _list->showEmpty();
    } else {
        std::vector<LazyRows::Entry> entries;
        entries.reserve(s.conversations.size());
        // The height is the avatar, the row's top and bottom margins and 1 for the separator line:
        // with 44, 10 and 10 that is 65. A change to ChatRow's vertical layout has to be repeated
        // here.
        for (const Conversation& c : s.conversations)
            entries.push_back({c.otherUserId, chatStamp(c), msgSt().avatar + msgSt().row.top() + msgSt().row.bottom() + 1});
        _list->showRows(std::move(entries));
    }
    // Shown with the list alone; the empty view has its own button for the same signal.
    _write->setVisible(next == QLatin1String("list"));
    placeWrite();
}

void ChatsTab::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeWrite();
}

void ChatsTab::relook() {
    const AppTheme& t = AppTheme::current();
    // The icon and labels took their colours at construction, so a new theme has to be applied to
    // them by hand; follow() then hands the list its view afresh.
    _emptyIcon->setColor(t.role(t.mutedText));
    inkLabel(_emptyTitle, t.text);
    inkLabel(_emptyLine, t.role(t.mutedText));
    follow();
}

void ChatsTab::placeWrite() {
    const QSize s = _write->sizeHint();
    const int gap = msgSt().floatingGap;
    // Anchored to the lower right corner, so it has to be redone on resize. With a width of 400, a
    // gap of 16 and a button 120 wide, x is 264.
    _write->setGeometry(width() - gap - s.width(), height() - gap - s.height(), s.width(), s.height());
    // The list fills the whole tab; the button has to stay above it.
    _write->raise();
}

// ---------------------------------------------------------------- the screen

QString MessagesScreen::chatsLabel(qint64 unread) {
    if (unread >= 1) return QString::fromUtf8(mst::tabChatsCountBefore) + QString::number(unread);
    return tx(mst::tabChats);
}

MessagesScreen::MessagesScreen(const AppContext& context, QWidget* parent) : QWidget(parent), _ctx(context) {
    setObjectName(QStringLiteral("MessagesScreen"));
    auto* outer = flushColumn(this, 0);
    _bar = new AppBar(mst::title);
    _name = new KitButton(ButtonKind::text, QString());
    _name->setObjectName(QStringLiteral("messages-name"));
    _name->setIconName(QStringLiteral("badge"));
    connect(_name, &QPushButton::clicked, this, [this] { launch(rename()); });
    _bar->addAction(_name);
    outer->addWidget(_bar);

    _tabs = new QTabBar;
    _tabs->setObjectName(QStringLiteral("messages-tabs"));
    _tabs->setExpanding(false);
    _tabs->setDrawBase(false);
    _tabs->setUsesScrollButtons(true);
    // The order must match the Tab enum and the pages below, because one index serves the tab bar,
    // the stack and setTabText.
    _tabs->addTab(chatsLabel(0));
    _tabs->addTab(tx(mst::tabCommon));
    _tabs->addTab(tx(mst::tabPeople));
    outer->addWidget(_tabs);

    _pages = new QStackedWidget;
    _chats = new ChatsTab(_ctx);
    _pages->addWidget(_chats);
    // The other two are made the first time they are shown, then kept while the screen lives.
    _pages->addWidget(new QWidget);
    _pages->addWidget(new QWidget);
    outer->addWidget(new GlowBackground(_pages), 1);
    connect(_tabs, &QTabBar::currentChanged, this, [this](int index) {
        if (index == community && !_community) {
            _community = new CommunityTab(_ctx);
            QWidget* stand = _pages->widget(community);
            _pages->insertWidget(community, _community);
            // removeWidget takes the page out of the stack without deleting it, so the delete has
            // to follow.
            _pages->removeWidget(stand);
            delete stand;
        } else if (index == people && !_people) {
            _people = new PeopleTab(_ctx);
            QWidget* stand = _pages->widget(people);
            _pages->insertWidget(people, _people);
            _pages->removeWidget(stand);
            delete stand;
        }
        // Comes after the swap, so the real page is shown rather than its empty placeholder.
        _pages->setCurrentIndex(index);
    });
    // Goes through the tab bar, not the stack, so the marked tab and the page stay together and
    // the people page is made if it is not there yet.
    connect(_chats, &ChatsTab::peopleWanted, this, [this] { _tabs->setCurrentIndex(people); });

    connect(&_ctx.get<AuthController>(), &Holder::changed, this, &MessagesScreen::followSession);
    connect(&_ctx.get<MessagesController>(), &Holder::changed, this, &MessagesScreen::followMessages);
    // Both are run once by hand, since the connections report later changes only.
    followSession();
    followMessages();
    // Asked once, right after the screen's start rather than during it.
    QTimer::singleShot(0, this, [this] { launch(_ctx.get<MessagesController>().load()); });
}

QString MessagesScreen::currentName() const {
    const AuthState& s = _ctx.get<AuthController>().state();
    // No user, or a user without a name, gives an empty string; followSession then shows a
    // fallback text and the rename field starts blank.
    if (s.user && s.user->displayName) return *s.user->displayName;
    return {};
}

void MessagesScreen::followSession() {
    const QString name = currentName();
    const QString shown = name.isEmpty() ? tx(mst::myName) : name;
    // Measured in the default button font, so the cut matches the width limit for text in that
    // font.
    const QFontMetrics fm(AppTheme::textFont(style::defaultButton.fontSize, style::defaultButton.fontWeight));
    // simplified() turns line breaks and runs of blanks into single blanks for the button; the
    // tooltip gets the name uncut.
    _name->setPlainText(fm.elidedText(shown.simplified(), Qt::ElideRight, msgSt().nameMostWidth));
    _name->setToolTip(plainToolTip(shown));
}

void MessagesScreen::followMessages() {
    _tabs->setTabText(chats, chatsLabel(_ctx.get<MessagesController>().state().totalUnread()));
}

QCoro::Task<> MessagesScreen::rename() {
    auto* card = new RenameCard(currentName());
    auto* sheet = new ModalSheet(card);
    // Without this the card's buttons would have no sheet to finish.
    card->setSheet(sheet);
    // Focused once the sheet shows it.
    QTimer::singleShot(0, card->field(), [field = card->field()] { field->setFocus(Qt::PopupFocusReason); });
    QCoro::Task<QVariant> shown = ModalSheet::present(sheet, window());
    const QVariant result = co_await tiedTo(this, std::move(shown));
    std::optional<QString> typed;
    // Cancel gives an invalid result and leaves typed unset; saving a blank field gives an empty
    // string. applyName sends nothing in either case.
    if (result.isValid()) typed = result.toString();
    QCoro::Task<> applying = applyName(typed);
    // applyName emits renameEnded on its own paths, so it is not emitted here as well.
    co_await std::move(applying);
}

QCoro::Task<> MessagesScreen::applyName(std::optional<QString> typed) {
    const QString before = currentName();
    // Trimmed again although the card did so, because this method is public and can be called
    // without the dialog.
    if (typed) typed = typed->trimmed();
    // The order matters: typed is dereferenced only once it is known to be set. With the name
    // "Anna", typing " Anna " trims to the same name and ends here.
    if (!typed || typed->isEmpty() || *typed == before) {
        Q_EMIT renameEnded();
        co_return;
    }
    QCoro::Task<> sending = _ctx.get<AuthController>().setDisplayName(*typed);
    // Waits for the answer and shows a notice if it was refused. The name button is not touched
    // here; followSession does that when the holder changes.
    if (const auto refused = co_await refusalOf(this, std::move(sending))) Notices::show(*refused);
    Q_EMIT renameEnded();
}

QUANDREL_SECTION_PAGE(messages, [](const AppContext& c) -> QWidget* { return new MessagesScreen(c); });

}  // namespace quandrel

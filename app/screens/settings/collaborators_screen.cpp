/*
 * Lists the people who share a user's accounts and lets the user invite or revoke them, drawing
 * everything from two pieces of state: the server's answer held in _read and the ids being revoked
 * in _busy. load() fills _read, while remove() and invite() change the held list through
 * editList() once the server has agreed. rebuild() then turns the state into kept parts of the
 * scroll. The invitation form is a coroutine that gives either a filled record or nothing. The
 * constructor makes the scroll and sets the source before the first load, because rebuild() places
 * its parts in that scroll.
 */
#include "screens/settings/collaborators_screen.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <memory>

#include "l10n/collaborators_screen_texts.h"
#include "platform/launcher.h"
#include "platform/notices.h"
#include "platform/sheets.h"
#include "platform/tied_to.h"
#include "screens/settings/settings_list_page.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "services/api_refusal.h"
#include "state/api_client_holder.h"
#include "theme/app_theme.h"
#include "theme/metrics.h"
#include "widgets/kit/app_bar.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/fitting_scroll.h"
#include "widgets/kit/glow_background.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/pull_refresh_scroll.h"
#include "widgets/kit/segmented_choice.h"
#include "widgets/kit/status_views.h"
#include "widgets/kit/text_field.h"

namespace quandrel {

namespace colt = collaboratorsScreenTexts;

namespace {

constexpr QRgb kClRed = 0xFFFF4F73;
constexpr QRgb kClError = 0xFFFF7591;
// The place in this list is the index that SegmentedChoice reports in clAsk: 0 viewer, 1 editor, 2
// custom. A role added or moved here has to move among the segments too, along with both tests for
// index 2.
const QStringList kClRoles{QStringLiteral("viewer"), QStringLiteral("editor"), QStringLiteral("custom")};

QString clHelp() { return QStringList{tx(colt::kHelp1), tx(colt::kHelp2), tx(colt::kHelp3), tx(colt::kHelp4)}.join(u' '); }

// The invitation dialog: the address, the role and, for chosen rights, the four rights; the
// filled button closes it only for an address with an at sign.
QCoro::Task<std::optional<CollaboratorInvite>> clAsk(QWidget* over) {
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("collaborator-invite"));
    content->setMinimumWidth(360);
    content->setMaximumWidth(520);
    auto* outer = new QVBoxLayout(content);
    const AppTheme& t = AppTheme::current();
    outer->addWidget(plainLabel(tx(colt::kInvite), t.titleMedium, std::nullopt, content));
    auto* body = new QWidget;
    auto* column = flushColumn(body, 12);
    auto* email = new TextField(colt::kEmailField, TextField::Kind::email, body);
    email->setObjectName(QStringLiteral("collaborator-email"));
    column->addWidget(email);
    // The chosen index is shared because one lambda writes it and another reads it when the form
    // is sent. It starts at 0, which agrees with setChosen(0) and with the rights being hidden
    // below.
    auto role = std::make_shared<int>(0);
    auto* rights = new QWidget(body);
    auto* rightsColumn = flushColumn(rights, 2);
    struct Right {
        Text label;
        const char* key;
    };
    // trySend fills CollaboratorPermissions by position from boxes[0] to boxes[3], so the order of
    // these rows decides which right each tick grants. The key only goes into the object name and
    // does not steer that.
    const Right rightRows[] = {{colt::kCanBot, "canManageBot"},
                               {colt::kCanAutoBuy, "canManageAutoBuy"},
                               {colt::kCanMoney, "canManageMoney"},
                               {colt::kCanGuard, "canManageSteamGuard"}};
    QList<QCheckBox*> boxes;
    for (const Right& r : rightRows) {
        auto* box = new QCheckBox(rights);
        box->setObjectName(QStringLiteral("collaborator-right-") + QString::fromLatin1(r.key));
        // Each right starts ticked, so choosing the custom role and changing nothing sends all
        // four as granted.
        box->setChecked(true);
        box->setAttribute(Qt::WA_Hover);
        rightsColumn->addLayout(boxWithWords(box, tx(r.label), t.bodyMedium));
        boxes << box;
    }
    rights->hide();
    auto* roles = new SegmentedChoice({{colt::kViewer, QStringLiteral("visibility")},
                                       {colt::kEditor, QStringLiteral("edit")},
                                       {colt::kCustom, QStringLiteral("tune")}},
                                      [role, rights](int index) {
                                          *role = index;
                                          // Hiding leaves the ticks alone: switching from custom
                                          // to viewer and back shows the rights as they were left.
                                          rights->setVisible(index == 2);
                                      },
                                      body);
    roles->setObjectName(QStringLiteral("collaborator-role"));
    roles->setChosen(0);
    column->addWidget(roles);
    column->addWidget(rights);
    auto* error = plainLabel(QString(), t.bodySmall, QColor::fromRgba(kClError), body);
    error->setObjectName(QStringLiteral("collaborator-error"));
    error->hide();
    column->addWidget(error);
    column->addStretch(1);
    // As tall as the form until the window has less room; the rights shown later grow it.
    outer->addWidget(new FittingScroll(body), 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new KitButton(ButtonKind::text, colt::kCancel, content);
    auto* send = new KitButton(ButtonKind::filled, colt::kInvite, content);
    send->setObjectName(QStringLiteral("collaborator-send"));
    buttons->addWidget(cancel);
    buttons->addWidget(send);
    outer->addLayout(buttons);
    auto* sheet = new ModalSheet(content);
    // What the dialog holds is taken as it closes: its views go with it.
    auto taken = std::make_shared<std::optional<CollaboratorInvite>>();
    // Both the button and the submitted signal of the address field run this, so the two ways of
    // sending share one check. The captures are copies of pointers, and the connections use the
    // sheet as context, so they end with it.
    const auto trySend = [sheet, email, error, role, boxes, taken] {
        const QString text = email->text();
        // The at sign is the whole check, made on the text as typed; the trimming comes after. "
        // a@b " passes and is sent as "a@b", while "ab" shows the error and leaves the dialog open
        // for another try.
        if (!text.contains(QLatin1Char('@'))) {
            error->setText(tx(colt::kBadEmail));
            error->show();
            return;
        }
        CollaboratorInvite out;
        out.email = text.trimmed();
        out.role = kClRoles.at(*role);
        // For viewer and editor the permissions stay empty and the role alone is sent; ticks left
        // over from an earlier look at custom are not read.
        if (*role == 2)
            out.permissions = CollaboratorPermissions{boxes[0]->isChecked(), boxes[1]->isChecked(), boxes[2]->isChecked(),
                                                      boxes[3]->isChecked()};
        *taken = std::move(out);
        // taken has to be filled before this call: finishing the sheet is what lets the waiting
        // coroutine go on and read it.
        sheet->finish(true);
    };
    QObject::connect(cancel, &QPushButton::clicked, sheet, [sheet] { sheet->finish(); });
    QObject::connect(send, &QPushButton::clicked, sheet, trySend);
    QObject::connect(email, &TextField::submitted, sheet, trySend);
    email->edit()->setFocus();
    const QVariant result = co_await ModalSheet::present(sheet, over);
    // Only a result of true means that trySend accepted the form. Any other ending gives no
    // invitation, and taken is not looked at.
    if (!result.toBool()) co_return std::nullopt;
    co_return *taken;
}

}  // namespace

QString collaboratorRoleLabel(const QString& role) {
    if (role == QLatin1String("viewer")) return tx(colt::kViewer);
    if (role == QLatin1String("editor")) return tx(colt::kEditor);
    return tx(colt::kCustom);
}

QString collaboratorIcon(const CollaboratorPermissions& p) {
    // Each granted right counts as 1, so the sum runs from 0 to 4: bot and money alone give 2 and
    // the sliders. The icon follows the rights and not the role name, so the two can differ on one
    // card.
    const int allowed = int(p.canManageBot) + int(p.canManageAutoBuy) + int(p.canManageMoney) + int(p.canManageSteamGuard);
    if (allowed == 4) return QStringLiteral("edit");
    if (allowed > 0) return QStringLiteral("tune");
    return QStringLiteral("visibility");
}

CollaboratorsScreen::CollaboratorsScreen(const AppContext& context, QWidget* parent) : QWidget(parent), _ctx(context) {
    setObjectName(QStringLiteral("CollaboratorsScreen"));
    auto* bar = new AppBar(colt::kTitle);
    auto* invite = new IconButton(QStringLiteral("person_add"), colt::kInvite);
    invite->setObjectName(QStringLiteral("collaborators-invite"));
    connect(invite, &QAbstractButton::clicked, this, [this] { launch(openInviteDialog()); });
    bar->addAction(invite);
    _scroll = pulledListPage(this, bar, QStringLiteral("collaborators-scroll"), [this] { return load(); });
    // The newest load's answer is the one shown; a load shows the loading or kept list at once.
    ReadSource<std::vector<Collaborator>> source;
    // The client is asked for anew on each read, so a load uses the one the holder has at that
    // moment. The local shared_ptr keeps that client alive while the coroutine waits for the
    // answer.
    source.get = [this](bool) -> QCoro::Task<std::vector<Collaborator>> {
        const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
        co_return co_await client->getCollaborators();
    };
    _read.setSource(std::move(source));
    _read.onShow = [this] { rebuild(); };
    // With neither a value nor a failure yet, this first pass draws the loading cards.
    rebuild();
    launch(load());
}

QCoro::Task<> CollaboratorsScreen::load() { return _read.read(true); }

std::optional<QString> CollaboratorsScreen::error() const {
    return errorTextOf(_read.failure());
}

// Works on a copy of the held list and hands the whole result back to _read. The callers draw with
// rebuild() afterwards.
void CollaboratorsScreen::editList(const std::function<void(std::vector<Collaborator>&)>& edit) {
    std::optional<std::vector<Collaborator>> list = _read.value();
    if (!list) list.emplace();
    edit(*list);
    _read.setValue(std::move(list));
}

// The argument is taken by value because the coroutine outlives the press: the rebuild below
// replaces the card whose button started it, together with the copy that its lambda held.
QCoro::Task<> CollaboratorsScreen::remove(Collaborator who) {
    const QString id = who.id;
    // A second removal of the same person is dropped while the first is under way. Different
    // people can be removed at the same time, since the set is kept by id.
    if (_busy.contains(id)) co_return;
    _busy.insert(id);
    // The busy flag is part of a card's look, so this makes the card anew with a spinner in place
    // of the revoke button.
    rebuild();
    const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
    QCoro::Task<> removing = client->removeCollaborator(id);
    const std::optional<QString> refused = co_await refusalOf(this, std::move(removing));
    // Cleared before either outcome is drawn, so that a refused removal gives the card its revoke
    // button back.
    _busy.remove(id);
    // Without a held list there is nothing to erase, and editList would put an empty list in its
    // place, which would then be drawn as having no collaborators.
    if (!refused && _read.value())
        editList([&](std::vector<Collaborator>& list) {
            std::erase_if(list, [&](const Collaborator& c) { return c.id == id; });
        });
    rebuild();
    if (refused) Notices::show(*refused);
}

QCoro::Task<> CollaboratorsScreen::openInviteDialog() {
    QCoro::Task<std::optional<CollaboratorInvite>> asking = clAsk(window());
    // The wait is tied to this screen, because the dialog can stay open for long and invite()
    // below uses the screen's members.
    const std::optional<CollaboratorInvite> asked = co_await tiedTo(this, std::move(asking));
    if (!asked) co_return;
    co_await invite(*asked);
}

QCoro::Task<> CollaboratorsScreen::invite(CollaboratorInvite invite) {
    const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
    try {
        Collaborator added = co_await tiedTo(this, client->inviteCollaborator(invite.email, invite.permissions, invite.role));
        // An entry with the same id is dropped before the new one goes on top, so inviting someone
        // again moves the card and does not double it: with a, b, c held and b answered, the list
        // becomes b, a, c. The erase has to come first, as it compares added.id and the insert
        // moves added away.
        editList([&](std::vector<Collaborator>& list) {
            std::erase_if(list, [&](const Collaborator& c) { return c.id == added.id; });
            list.insert(list.begin(), std::move(added));
        });
        rebuild();
        Notices::show(tx(colt::kSent));
    } catch (const OwnerGone&) {
        // Passed on and not handled here: with the screen gone, the coroutine must end without
        // touching the list or showing a notice.
        throw;
    } catch (const ApiException& e) {
        Notices::show(e.messageIn(AppLocalizations::current().localeName()));
    }
}

// The help stands over every kind; within a kind the cards refill in place, a card made anew only
// when what it shows changed.
void CollaboratorsScreen::rebuild() {
    const QMargins margins = readableInsets(width(), QMargins(16, 16, 16, 24));
    QList<KeptPart> parts{{QStringLiteral("help"), 0, [] {
                               const AppTheme& t = AppTheme::current();
                               auto* help = plainLabel(clHelp(), t.bodySmall, t.role(t.onSurfaceVariant));
                               help->setObjectName(QStringLiteral("collaborators-help"));
                               return help;
                           }}};
    // The column already puts space::s between its parts, so the first part after the help asks
    // only for what is left to make 16.
    const int below = 16 - space::s;
    const std::optional<std::vector<Collaborator>>& shown = _read.value();
    // A failure is tested first and so wins over a list still held: after a failed refresh the
    // error view with its retry button takes the place of the cards.
    if (const std::optional<QString> failure = error()) {
        _state = QStringLiteral("failed");
        parts.append({_state, lookOf(*failure), [this, failure = *failure]() -> QWidget* {
                          auto* retry = new KitButton(ButtonKind::raised, colt::kRetry);
                          retry->setObjectName(QStringLiteral("collaborators-retry"));
                          connect(retry, &QPushButton::clicked, this, [this] { launch(load()); });
                          return new EmptyState(QStringLiteral("error_outline"), tx(colt::kFailed), failure, retry);
                      }, below});
    } else if (!shown) {
        _state = QStringLiteral("loading");
        parts.append({_state, 0, [] { return new SkeletonCardList(2, 72, QMargins()); }, below});
    } else if (shown->empty()) {
        _state = QStringLiteral("empty");
        parts.append({_state, 0, [this]() -> QWidget* {
                          auto* invite = new KitButton(ButtonKind::filled, colt::kInvite);
                          invite->setObjectName(QStringLiteral("collaborators-invite-empty"));
                          invite->setIconName(QStringLiteral("person_add"));
                          connect(invite, &QPushButton::clicked, this, [this] { launch(openInviteDialog()); });
                          return new EmptyState(QStringLiteral("group"), tx(colt::kNobody), clHelp(), invite);
                      }, below});
    } else {
        _state = QStringLiteral("list");
        // The look names all that card() draws: the name, the role label, the icon and the busy
        // flag. Something new drawn on the card has to be added here, or a kept card would go on
        // showing the old value. The gap below the help goes to the first card only, when parts
        // holds nothing but the help.
        for (const Collaborator& c : *shown)
            parts.append({QStringLiteral("card:") + c.id,
                          lookOf(c.displayName.value_or(c.email), collaboratorRoleLabel(c.role),
                                 collaboratorIcon(c.permissions), _busy.contains(c.id)),
                          [this, c] { return card(c); }, parts.size() == 1 ? below : 0});
    }
    _scroll->placeKept(QStringLiteral("collaborators-body"), {margins, space::s, 1, _state}, parts);
}

QWidget* CollaboratorsScreen::card(const Collaborator& c) {
    const AppTheme& t = AppTheme::current();
    auto* content = new QWidget;
    auto* row = flushRow(content, space::m);
    auto* icon = new IconView(collaboratorIcon(c.permissions), 22, t.role(t.onSurface));
    icon->setObjectName(QStringLiteral("collaborator-icon"));
    row->addWidget(icon);
    auto* texts = flushColumn(nullptr, 2);
    auto* title = plainLabel(c.displayName.value_or(c.email), t.titleSmall);
    title->setObjectName(QStringLiteral("collaborator-name"));
    texts->addWidget(title);
    auto* role = plainLabel(collaboratorRoleLabel(c.role), t.bodySmall, t.role(t.onSurfaceVariant));
    role->setObjectName(QStringLiteral("collaborator-role-label"));
    texts->addWidget(role);
    row->addLayout(texts, 1);
    // Read once, as the card is made; the spinner and the button change places only because
    // rebuild() has a new card made when the flag changes.
    if (_busy.contains(c.id)) {
        auto* ring = new Spinner(20, 2);
        ring->setObjectName(QStringLiteral("collaborator-busy"));
        row->addWidget(ring);
    } else {
        auto* drop = new IconButton(QStringLiteral("delete_outline"), colt::kRevoke);
        drop->setObjectName(QStringLiteral("collaborator-revoke"));
        drop->setColor(QColor::fromRgba(kClRed));
        // The record is copied into the lambda, since the button can outlive the reference this
        // method was given.
        connect(drop, &QAbstractButton::clicked, this, [this, c] { launch(remove(c)); });
        row->addWidget(drop);
    }
    auto* panel = new KitPanel(content);
    panel->setObjectName(QStringLiteral("collaborator-card"));
    return panel;
}

}  // namespace quandrel

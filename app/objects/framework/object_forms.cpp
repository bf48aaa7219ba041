#include "objects/framework/object_forms.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <QCoro/QCoroSignal>
#include <algorithm>
#include <cmath>
#include <string>

#include "l10n/object_texts.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/obj_pieces.h"
#include "objects/framework/session_reads.h"
#include "platform/file_picker.h"
#include "platform/launcher.h"
#include "platform/sheets.h"
#include "platform/tied_to.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "theme/app_theme.h"
#include "theme/metrics.h"
#include "theme/object_style.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/plain_label.h"
#include "state/secret_clipboard.h"

namespace quandrel {
namespace {

namespace ot = objectTexts;

// The card of an object dialog: its title first; tests find it by its name.
std::pair<QWidget*, QVBoxLayout*> objDialogCard(const QString& title) {
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("obj-confirm"));
    card->setMaximumWidth(style::sheet.maxWidth);
    auto* column = columnLayout(card, inset::dialog, space::m);
    column->addWidget(plainLabel(title, AppTheme::current().titleMedium));
    return {card, column};
}

}  // namespace

// The label may carry blanks around it: both sides are compared trimmed.
bool typeBackMatches(const QString& typed, const QString& word) { return typed.trimmed() == word.trimmed(); }

QCoro::Task<bool> objConfirm(QWidget* context, QString body, QString title, QString confirmLabel, bool danger,
                             std::optional<QString> typeBack, std::optional<QString> cancelLabel) {
    const auto& t = AppTheme::current();
    auto [card, column] = objDialogCard(title);
    QLabel* text = plainLabel(body, t.bodyMedium);
    column->addWidget(text);
    auto* yes = new KitButton(ButtonKind::filled, confirmLabel);
    yes->setObjectName(QStringLiteral("confirm-yes"));
    if (danger) yes->setAccent(QColor::fromRgba(objtone::danger));
    if (typeBack) {
        auto* field = new ObjField(ObjFieldSpec{ot::w(ot::kTypeBackBefore) + typeBack->trimmed() + ot::w(ot::kTypeBackAfter), {},
                                                std::nullopt, false, false, 0, QStringLiteral("confirm-type-back"),
                                                nullptr},
                                   card);
        column->addWidget(field);
        yes->setEnabled(false);
        const QString word = *typeBack;
        QObject::connect(field->editor(), &QLineEdit::textChanged, yes,
                         [yes, word](const QString& typed) { yes->setEnabled(typeBackMatches(typed, word)); });
    }
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    auto* no = new KitButton(ButtonKind::text, cancelLabel.value_or(ot::w(ot::kCancel)));
    no->setObjectName(QStringLiteral("confirm-no"));
    actions->addWidget(no);
    actions->addWidget(yes);
    yes->setVisible(!confirmLabel.isEmpty());
    column->addLayout(actions);
    auto* sheet = new ModalSheet(card);
    QObject::connect(no, &QPushButton::clicked, sheet, [sheet] { sheet->finish(false); });
    QObject::connect(yes, &QPushButton::clicked, sheet, [sheet, yes] {
        if (yes->isEnabled()) sheet->finish(true);
    });
    const QVariant result = co_await ModalSheet::present(sheet, context);
    co_return result.isValid() && result.userType() == QMetaType::Bool && result.toBool();
}

QCoro::Task<> objTell(QWidget* context, QString title, QString lead, QList<ObjToldLine> lines, QString closeLabel) {
    const auto& t = AppTheme::current();
    auto [card, column] = objDialogCard(title);
    auto* body = new QWidget;
    auto* rows = flushColumn(body, space::s);
    QLabel* first = plainLabel(lead, t.bodyMedium);
    rows->addWidget(first);
    for (const ObjToldLine& line : lines) {
        QLabel* l = plainLabel(line.text, t.bodyMedium, t.shown(line.colour));
        l->setObjectName(QStringLiteral("obj-told-line"));
        rows->addWidget(l);
    }
    rows->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(body);
    scroll->viewport()->setAutoFillBackground(false);
    body->setAutoFillBackground(false);
    // Short results take their own height; long ones scroll inside the sheet.
    scroll->setMinimumHeight(std::min(body->sizeHint().height(), style::sheet.maxWidth / 2));
    column->addWidget(scroll, 1);
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    auto* close = new KitButton(ButtonKind::filled, closeLabel);
    close->setObjectName(QStringLiteral("confirm-no"));
    actions->addWidget(close);
    column->addLayout(actions);
    auto* sheet = new ModalSheet(card);
    QObject::connect(close, &QPushButton::clicked, sheet, [sheet] { sheet->finish(false); });
    co_await ModalSheet::present(sheet, context);
}

// ---- ObjSecretForm ----

ObjSecretForm::ObjSecretForm(ObjSecretFormSpec spec, QWidget* parent) : QWidget(parent), _spec(std::move(spec)) {
    auto* column = flushColumn(this, 10);
    _first = new ObjField(ObjFieldSpec{_spec.label, _spec.hint.value_or(QString()), std::nullopt, _spec.secret,
                                       _spec.numeric, 0, _spec.fieldKey, nullptr},
                          this);
    column->addWidget(_first);
    if (_spec.secondLabel) {
        _second = new ObjField(ObjFieldSpec{*_spec.secondLabel, {}, std::nullopt, true, false, 0, {}, nullptr}, this);
        column->addWidget(_second);
        connect(_second, &ObjField::submitted, this, [this] { launch(submit()); });
    } else {
        connect(_first, &ObjField::submitted, this, [this] { launch(submit()); });
    }
    _buttonRow = new QWidget(this);
    auto* row = flushRow(_buttonRow, 10);
    column->addWidget(_buttonRow);
    redraw();
}

void ObjSecretForm::redraw() {
    ObjField* last = _second ? _second : _first;
    if (_second) {
        _first->setError(std::nullopt);
        _first->setHelp(std::nullopt);
    }
    last->setHelp(_error ? std::nullopt : _spec.help);
    last->setError(_error);
    _first->setEnabled(!_busy);
    if (_second) _second->setEnabled(!_busy);
    QLayout* row = _buttonRow->layout();
    emptyBox(row, Emptied::hiddenLater);
    row->addWidget(new ObjButton(ObjButtonSpec{_spec.buttonLabel, QStringLiteral("check"),
                                               tiedTo(this, [this] { launch(submit()); }), true, false, _busy, std::nullopt, _spec.buttonKey},
                                 _buttonRow));
    if (_note) {
        QLabel* note = plainLabel(*_note, AppTheme::textFont(13, 600), QColor::fromRgba(objtone::positive), _buttonRow);
        note->setObjectName(QStringLiteral("obj-form-note"));
        row->addWidget(note);
    }
    static_cast<QHBoxLayout*>(row)->addStretch(1);
}

void ObjSecretForm::setButtonLabel(const QString& label) {
    if (_spec.buttonLabel == label) return;
    _spec.buttonLabel = label;
    redraw();
}

QCoro::Task<> ObjSecretForm::submit() {
    const QString first = _first->text().trimmed();
    if (_busy) co_return;
    if (first.size() < _spec.minLength) {
        _error = ot::w(first.isEmpty() ? ot::kFieldEmpty : ot::kTooShort);
        redraw();
        co_return;
    }
    if (_second && _second->text().isEmpty()) {
        _error = ot::w(ot::kFillBefore) + *_spec.secondLabel + ot::w(ot::kFillAfter);
        redraw();
        co_return;
    }
    const bool hadFocus = _first->editor()->hasFocus();
    _busy = true;
    _error.reset();
    _note.reset();
    redraw();
    try {
        std::optional<QString> said;
        const QString second = _second ? _second->text() : QString();
        if (_spec.onSubmit) {
            QCoro::Task<std::optional<QString>> work = _spec.onSubmit(first, second);
            said = co_await tiedTo(this, std::move(work));
        }
        _first->setText({});
        if (_second) _second->setText({});
        _note = said.value_or(_spec.doneText);
        redraw();
        if (_spec.after) {
            QCoro::Task<> after = _spec.after();
            co_await tiedTo(this, std::move(after));
        }
    } catch (const ObjFormError& e) {
        _error = e.text;
    } catch (const OwnerGone&) {
        throw;
    } catch (...) {
        _error = errorTextFor(std::current_exception());
    }
    _busy = false;
    redraw();
    if (hadFocus) {
        QTimer::singleShot(0, _first->editor(), [edit = QPointer<QLineEdit>(_first->editor())] {
            if (edit && edit->isEnabled()) edit->setFocus();
        });
    }
    Q_EMIT settled();
}

// ---- files and clipboard ----

namespace {
QCoro::Task<bool> savedThroughPicker(QString title, QString fileName, QByteArray bytes, bool secret) {
    try {
        QCoro::Task<std::optional<QString>> saving =
            secret ? FilePicker::saveSecret(std::move(bytes), std::move(title), std::move(fileName))
                   : FilePicker::saveOne(std::move(bytes), std::move(title), std::move(fileName));
        const std::optional<QString> path = co_await std::move(saving);
        co_return path.has_value();
    } catch (const FileSaveError& e) {
        throw std::runtime_error(e.reason().toStdString());
    }
}
}  // namespace

QCoro::Task<bool> saveBytes(QString title, QString fileName, QByteArray bytes) {
    QCoro::Task<bool> saving = savedThroughPicker(std::move(title), std::move(fileName), std::move(bytes), false);
    co_return co_await std::move(saving);
}

QCoro::Task<bool> saveSecretBytes(QString title, QString fileName, QByteArray bytes) {
    QCoro::Task<bool> saving = savedThroughPicker(std::move(title), std::move(fileName), std::move(bytes), true);
    co_return co_await std::move(saving);
}

QCoro::Task<> saveAuthenticatorFile(Json file, QString fallbackName, QString title, QPointer<QWidget> context) {
    QCoro::Task<bool> saving = saveSecretBytes(std::move(title), maFileName(file, fallbackName), maFileBytes(file));
    const bool saved = co_await std::move(saving);
    if (saved && context) objSay(context, ot::w(ot::kMaFileSaved));
}

QCoro::Task<> saveMaFile(QString accountId, QPointer<QWidget> context) {
    const std::shared_ptr<ApiClient> client = objectClient();
    Json file = co_await client->exportMaFile(accountId);
    QCoro::Task<> saving = saveAuthenticatorFile(std::move(file), std::move(accountId), ot::w(ot::kMaFileExport), context);
    co_await std::move(saving);
}

QCoro::Task<std::optional<QString>> pickTextFile() {
    const std::optional<QString> path = co_await FilePicker::openOne();
    if (!path) co_return std::nullopt;
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error(file.errorString().toStdString());
    if (file.size() > kPickTextLimit) throw ObjFormError(QStringLiteral("Файл больше 1 МБ — это не тот файл"));
    const QByteArray bytes = file.read(kPickTextLimit + 1);
    if (bytes.size() > kPickTextLimit) throw ObjFormError(QStringLiteral("Файл больше 1 МБ — это не тот файл"));
    co_return QString::fromUtf8(bytes);
}

QCoro::Task<std::optional<QString>> pickTextFileSaying(QPointer<QWidget> context) {
    try {
        QCoro::Task<std::optional<QString>> picking = pickTextFile();
        co_return co_await std::move(picking);
    } catch (const ObjFormError& e) {
        if (context) objSay(context, e.text);
    } catch (...) {
        if (context) objSay(context, errorTextFor(std::current_exception()));
    }
    co_return std::nullopt;
}

void copyAndSay(QWidget* context, const QString& text, const QString& said) {
    if (QClipboard* clip = QApplication::clipboard()) clip->setText(text);
    objSay(context, said.isEmpty() ? ot::w(ot::kCopied) : said);
}

void copySecretAndSay(QWidget* context, const QString& secret, const QString& said) {
    copySecret(secret);
    objSay(context, said.isEmpty() ? ot::w(ot::kCopied) : said);
}

}  // namespace quandrel

#include "shell/chat/desk/desk_templates.h"

namespace quandrel {

QString TemplatePins::key(const std::optional<QString>& user) {
    return QStringLiteral("desk.templates.pinned.") + (user && !user->isEmpty() ? *user : QStringLiteral("-"));
}
QCoro::Task<QStringList> TemplatePins::load(std::optional<QString>) { co_return {}; }
QCoro::Task<> TemplatePins::save(std::optional<QString>, QStringList) { co_return; }
QCoro::Task<QStringList> recentQuestions(std::optional<QString>) { co_return {}; }
TemplatesPopoverPlace templatesPopoverPlace(QSize, std::optional<QRect>) { return {}; }

DeskTemplatesPanel::DeskTemplatesPanel(const LiveFigures* live, std::optional<QString> user, bool hasPlan, bool sheet,
                                       QStringList recents, QStringList pins, QWidget* parent)
    : QWidget(parent), _live(live), _user(std::move(user)), _hasPlan(hasPlan), _sheet(sheet),
      _recents(std::move(recents)), _pins(std::move(pins)) {}
DeskTemplatesPanel::~DeskTemplatesPanel() = default;
QList<DeskTemplate> DeskTemplatesPanel::templates() const { return templatesFor(_live, _hasPlan); }
QList<DeskTemplatesPanel::Section> DeskTemplatesPanel::sections() { return {}; }
QStringList DeskTemplatesPanel::flat() { return {}; }
QMap<QString, QString> DeskTemplatesPanel::valuesOf(const QString&) { return {}; }
QString DeskTemplatesPanel::rowText(const QString&) { return {}; }
QString DeskTemplatesPanel::sumText() const { return _sum; }
void DeskTemplatesPanel::press(const QString&) {}
void DeskTemplatesPanel::pin(const QString&) {}
void DeskTemplatesPanel::move(int) {}
void DeskTemplatesPanel::keyPressEvent(QKeyEvent* e) { QWidget::keyPressEvent(e); }
void DeskTemplatesPanel::paintEvent(QPaintEvent*) {}
void DeskTemplatesPanel::showEvent(QShowEvent* e) { QWidget::showEvent(e); }
bool DeskTemplatesPanel::eventFilter(QObject* w, QEvent* e) { return QWidget::eventFilter(w, e); }

QCoro::Task<std::optional<QString>> showDeskTemplates(QPointer<QWidget>, std::optional<QRect>, bool,
                                                      const LiveFigures*, std::optional<QString>) {
    co_return std::nullopt;
}

}  // namespace quandrel

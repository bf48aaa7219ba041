#include "shell/chat/oracle_surfaces.h"

#include "shell/chat/current/oracle_view.h"

namespace quandrel {
namespace {

OracleView::Actions viewActions(ChatActions actions) {
    OracleView::Actions out;
    out.openSection = std::move(actions.openSection);
    out.ask = std::move(actions.ask);
    out.command = std::move(actions.command);
    out.signs = std::move(actions.signs);
    out.close = std::move(actions.close);
    out.pin = std::move(actions.pin);
    out.openInApp = std::move(actions.openInApp);
    out.context = std::move(actions.context);
    return out;
}

}  // namespace

OracleSurface::OracleSurface(ChatSurfaceSetup setup)
    : _view(new OracleView(nullptr, {}, setup.thread, std::move(setup.userId), viewActions(std::move(setup.actions)),
                           setup.parent)) {}

QWidget* OracleSurface::view() const { return _view; }

QLineEdit* OracleSurface::askField() const { return _view->askField(); }

void OracleSurface::setSections(QList<ShellApp> sections) { _view->setSections(std::move(sections)); }

std::unique_ptr<ChatSurface> makeChatSurface(ChatDesign::Look look, ChatSurfaceSetup setup) {
    if (look == ChatDesign::current) return std::make_unique<CurrentChatSurface>(std::move(setup));
    return std::make_unique<DeskChatSurface>(std::move(setup));
}

}  // namespace quandrel

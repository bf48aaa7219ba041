/*
 * Forwards the surface calls to one OracleView and picks the surface class for a look; the two
 * classes differ only in whether sections open as windows.
 */
#include "shell/chat/oracle_surfaces.h"

#include "shell/chat/current/oracle_view.h"

namespace quandrel {

OracleSurface::OracleSurface(ChatSurfaceSetup setup)
    : _view(new OracleView(setup.live, std::move(setup.sections), setup.thread, std::move(setup.userId),
                           std::move(setup.actions), setup.parent)) {}

QWidget* OracleSurface::view() const { return _view; }

QWidget* OracleSurface::askField() const { return _view->askField(); }

void OracleSurface::ask(const QString& text) { _view->ask(text); }

void OracleSurface::setSections(QList<ShellApp> sections) { _view->setSections(std::move(sections)); }

std::unique_ptr<ChatSurface> makeChatSurface(ChatDesign::Look look, ChatSurfaceSetup setup) {
    if (look == ChatDesign::current) return std::make_unique<CurrentChatSurface>(std::move(setup));
    // Every look other than current gets the desk surface, including one added later without its
    // own branch.
    return std::make_unique<DeskChatSurface>(std::move(setup));
}

}  // namespace quandrel

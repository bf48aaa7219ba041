#pragma once
// The two surfaces over the conversation view: the current look, where sections open as windows
// beside it, and the desk's, where they open inside it.
#include "shell/chat/chat_surface.h"

namespace quandrel {

class OracleView;

class OracleSurface : public ChatSurface {
public:
    explicit OracleSurface(ChatSurfaceSetup setup);
    [[nodiscard]] QWidget* view() const override;
    [[nodiscard]] QWidget* askField() const override;
    void ask(const QString& text) override;
    void setSections(QList<ShellApp> sections) override;

private:
    OracleView* _view;  // owned by the setup's parent
};

class CurrentChatSurface final : public OracleSurface {
public:
    using OracleSurface::OracleSurface;
    [[nodiscard]] bool opensWindows() const override { return true; }
};

class DeskChatSurface final : public OracleSurface {
public:
    using OracleSurface::OracleSurface;
    [[nodiscard]] bool opensWindows() const override { return false; }
};

}  // namespace quandrel

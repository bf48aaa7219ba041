#pragma once
// The two surfaces over today's conversation view: the current look, where sections open as
// windows beside it, and the desk's, where they open inside it.
#include "shell/chat/chat_surface.h"

namespace quandrel {

class OracleView;

class OracleSurface : public ChatSurface {
public:
    explicit OracleSurface(ChatSurfaceSetup setup);
    [[nodiscard]] QWidget* view() const override;
    [[nodiscard]] QLineEdit* askField() const override;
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

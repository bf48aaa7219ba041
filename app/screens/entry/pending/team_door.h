#pragma once
// The way into the team workspace for members of a team, open before the approval.
#include <QWidget>
#include <functional>

namespace quandrel {

class TeamDoor final : public QWidget {
    Q_OBJECT
public:
    TeamDoor(const QString& teamName, std::function<void()> onOpen, QWidget* parent = nullptr);
};

}  // namespace quandrel

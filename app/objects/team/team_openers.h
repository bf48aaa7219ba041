#pragma once
// The team room's objects where objects open: in the conversation when a host offers it, else
// full screen. Each shares its conversation line's kind, title, team sign and accent.
#include <QCoro/QCoroTask>

class QWidget;

namespace quandrel {

QCoro::Task<> showTeamTaskObject(QWidget* context, qint64 number);
QCoro::Task<> showTeamProposalObject(QWidget* context, qint64 number);
QCoro::Task<> showTeamBoardObject(QWidget* context);
QCoro::Task<> showTeamFeedObject(QWidget* context);
QCoro::Task<> showTeamPeopleObject(QWidget* context);

}  // namespace quandrel

#pragma once
// The line types the tests of this folder put in data tables (declared once: the folder's
// tests compile in batches).
#include <QMetaType>

#include "shell/cards/intent_answer.h"

Q_DECLARE_METATYPE(quandrel::AnswerLine)
Q_DECLARE_METATYPE(quandrel::FigureKind)

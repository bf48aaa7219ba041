#pragma once
#include <QtCore>
#include <QtGui>
#include <QtWidgets>
#include <QtNetwork>
#include <QtTest>
#include <QCoro/QCoroTask>
#include <nlohmann/json.hpp>
#include <functional>
#include <memory>
#include <optional>

// Declared before any suite of a batch can meet the types.
#include "test_metatypes.h"

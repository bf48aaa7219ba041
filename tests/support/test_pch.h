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

// The toolkit gives up on a state after 5 s, which a loaded two-core machine can pass on a
// loopback answer or a repaint; the ceiling only costs time when a test fails, so the waits
// every suite makes without naming one get 30 s.
#undef QTRY_VERIFY
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, 30000)
#undef QTRY_VERIFY2
#define QTRY_VERIFY2(expr, messageExpression) QTRY_VERIFY2_WITH_TIMEOUT(expr, messageExpression, 30000)
#undef QTRY_COMPARE
#define QTRY_COMPARE(expr, expected) QTRY_COMPARE_WITH_TIMEOUT(expr, expected, 30000)

// Declared before any suite of a batch can meet the types.
#include "test_metatypes.h"

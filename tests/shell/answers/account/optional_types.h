#pragma once
// The optional values the order tests put in their tables, declared once for the folder's batch.
#include <QMetaType>
#include <QString>
#include <optional>

#include "test_metatypes.h"

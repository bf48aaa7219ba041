#pragma once
// What the sales, deal and account card tests share: UTF-8 texts and the card readers.
#include <QString>
#include <optional>

#include "shell/answers/answer_fixture.h"
#include "shell/router/chain/chain_texts.h"

#include "test_metatypes.h"

namespace quandrel::test::sales {

inline QString u8(const char* s) { return QString::fromUtf8(s); }

// What a failed builder threw, for the failure message.
inline QString failureText(const std::exception_ptr& error) {
    if (!error) return QStringLiteral("none");
    try {
        std::rethrow_exception(error);
    } catch (const ApiException& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
    }
    return QStringLiteral("other failure");
}

}  // namespace quandrel::test::sales

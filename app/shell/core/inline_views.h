#pragma once
// Views that cards embed in the conversation. The views belong to the chat, which the cards may
// not include, so the chat registers one builder per parameter type from its own source file
// (QUANDREL_INLINE_VIEW) and a card builds the view from its parameters alone. The parameter
// type is the key: a card gets the one view made for it, or none while no view is registered.

class QWidget;

namespace quandrel {

template <class Params>
class InlineViews final {
public:
    using Builder = QWidget* (*)(const Params&);

    // A parameter type takes one builder: a second registration is refused and the first stays.
    static bool add(Builder builder) {
        if (slot() || !builder) return false;
        slot() = builder;
        return true;
    }
    [[nodiscard]] static bool has() { return slot() != nullptr; }
    // A fresh view, or none when nothing is registered for its parameter type.
    [[nodiscard]] static QWidget* build(const Params& params) { return slot() ? slot()(params) : nullptr; }

private:
    static Builder& slot() {
        static Builder builder = nullptr;
        return builder;
    }
};

}  // namespace quandrel

// Registers the view of Params from the chat's source file; the builder is a function or a
// lambda without captures.
#define QUANDREL_INLINE_VIEW(name, Params, ...)                     \
    [[maybe_unused]] static const bool quandrel_inline_view_##name = \
        ::quandrel::InlineViews<Params>::add(__VA_ARGS__)

#include "shell/answers/account/setup_cards.h"

namespace quandrel {

IntentAnswer markedSetup(IntentAnswer answer) {
    answer.setupMark = true;
    return answer;
}

bool isSetupAnswer(const IntentAnswer& answer) { return answer.setupMark; }

QString setupFixLabel(SetupFix) { return {}; }

IntentAnswer setupGuideCard(const QString&) { return markedSetup({}); }

IntentAnswer venueKeyCard(SetupFix, ShellLive*) { return markedSetup({}); }

IntentAnswer setupFieldCard(SetupFix, ShellLive*, const AccountRefs&) { return markedSetup({}); }

InlineViewLine setupBriefingView(const QString& id, const QString& title, std::vector<SetupGap>) {
    return InlineViewLine{id, title, {}};
}

}  // namespace quandrel

#pragma once
// Message boxes answered in turn from a queue the test fills, and with a
// fixed answer once the queue is used up.
#include "platform/gui/MessageBox.h"

#include <deque>

namespace test_common {

inline void AnswerInTurn(std::deque<int> &answers, int whenNone)
{
    platform::gui::SetMessageResponder([&answers, whenNone](const platform::gui::MessageRequest &) {
        if (answers.empty())
            return whenNone;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    });
}

} // namespace test_common

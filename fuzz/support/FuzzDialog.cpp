/*
 * Compares a dialog's state after the reply with the outcome the target reports, and traps where
 * they disagree.
 */
#include "support/FuzzDialog.h"

#include "dialogs/DialogFrame.h"

#include <algorithm>

namespace qm {

namespace {

constexpr int FIRST_ERROR_STATUS = 400;

bool showsFailure(const DialogFrame& dialog, const std::vector<std::string>& failureKeys)
{
    const auto shown = [&dialog](const std::string& key) { return dialog.message() == dialog.configText(key); };
    return std::ranges::any_of(failureKeys, shown);
}

}  // namespace

void FuzzDialog::check(const DialogFrame& dialog, const Outcome& outcome)
{
    // Equal values are the contradiction: done while a failure message shows, or not done while
    // none does. With no failure keys, an outcome that is not done traps.
    if (outcome.done == showsFailure(dialog, outcome.failureKeys)) __builtin_trap();
    if (outcome.done && (dialog.message() != dialog.configText("successMessage") ||
                         outcome.status >= FIRST_ERROR_STATUS))
        __builtin_trap();
    if (!outcome.done && (outcome.input.text() != outcome.typed || dialog.button(outcome.button)->disable()))
        __builtin_trap();
}

}  // namespace qm

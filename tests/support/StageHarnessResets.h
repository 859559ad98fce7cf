#pragma once

namespace qm {

// Puts every process-wide state back to its start: the clock, the tween engine and, as later parts of the
// program arrive, their singletons; long work is paced a step a frame. Each test harness runs it before it
// builds its stage.
class StageHarnessResets {
public:
    static void runAll();
};

}  // namespace qm

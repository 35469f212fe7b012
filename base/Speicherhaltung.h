#pragma once

// Keeps memory the program frees for its next use instead of handing it
// back to the system at once. Regrowing a large tree frees and allocates
// tens of megabytes of branches and scratch buffers on every keystroke;
// handed back and faulted in again, those pages cost several times more
// than the growing itself. Call at start-up, before other threads run.
void FreienSpeicherBehalten();

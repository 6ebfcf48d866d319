// The poll of the message queue during long work, as the walk sees it.
#pragma once

// Set by a poll of the queue that dispatched a message that may act on
// files (a click, a key); the one who polls clears it first.
extern bool dispatched_input;

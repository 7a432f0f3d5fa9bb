// The harnesses of fuzz/ as the replay program sees them: a topic (the
// corpus folder's name), the entry point that takes one input, and the
// optional set-up that runs once before the first input.
#pragma once

#include <cstddef>
#include <cstdint>

struct FuzzHarness
{
    const char *topic;
    int (*testOneInput)(const uint8_t *, size_t);
    int (*initialize)(int *, char ***);
};

// Ended by an entry whose topic is null.
extern const FuzzHarness kFuzzHarnesses[];

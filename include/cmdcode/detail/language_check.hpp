// Included first by every public header: a compiler that is not in C++20
// mode meets this one line naming the fix before the later lines of the
// headers fail in ways that do not say why (`requires`, concepts, <span>).
// MSVC keeps __cplusplus at 199711L unless asked otherwise, so its own
// _MSVC_LANG is read there.
#pragma once

#if defined(_MSVC_LANG)
#if _MSVC_LANG < 202002L
#error "cmdcode needs C++20: compile with /std:c++20"
#endif
#elif __cplusplus < 202002L
#error "cmdcode needs C++20: compile with -std=c++20 (or -std=gnu++20)"
#endif

#pragma once
// The run-time description of a data record, apart from the component
// machinery so that records of plain parts need no more than this.

struct ClassInfo;
template <class T>
class Describer;

// Declares the description of a data record (a plain struct with public
// fields); the source file says REGISTER_RECORD(T) (describe.h).
#define RECORD(T)                                  \
    static const ClassInfo& staticClassInfo();     \
    static void describe(Describer<T>& d)

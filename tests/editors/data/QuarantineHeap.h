// A checking heap for the data editors' tests. While a cQuarantineHeap lives, every block that
// operator delete frees is filled with 0xDD and held back instead of going back to the heap,
// so that code still using a freed object reads garbage (a pointer taken from it faults)
// rather than the same block handed out again at once. Outside it the operators of this test
// program only pass on to malloc and free.
#pragma once

class cQuarantineHeap {
public:
    cQuarantineHeap();
    // The blocks held back are freed.
    ~cQuarantineHeap();
    cQuarantineHeap(const cQuarantineHeap&) = delete;
    cQuarantineHeap& operator=(const cQuarantineHeap&) = delete;
};

// wake_pipe_posix.h — the early end of a read on POSIX: Wake writes a byte to
// a pipe whose read end the read polls beside its descriptor. Made before
// main, so that it is there, unchanging, whichever thread or signal handler
// wakes a read; kept for the life of the process. Both ends are non-blocking,
// so wake-ups that nobody takes can never block a waker. Without the pipe a
// read still ends after its time-out, only not early.
#pragma once

namespace comm {

class WakePipe {
public:
    WakePipe();

    // Ends the read that polls ReadEnd(), or the next one. Callable from any
    // thread and from a signal handler; errno is kept.
    void Wake() const;
    // Takes the wake-ups that no read has taken.
    void Forget() const;
    // What a read polls for a wake-up; -1 when the pipe could not be made.
    int ReadEnd() const { return readEnd_; }

private:
    int readEnd_ = -1;
    int writeEnd_ = -1;
};

}  // namespace comm

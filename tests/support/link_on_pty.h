// link_on_pty.h — the printer link with COM1 open on a real pseudo-terminal,
// whose other end a scripted peer plays, and no result recorded yet.
#pragma once

#include "pty_peer.h"
#include "result_recorder.h"

#include <gtest/gtest.h>

class LinkOnPty : public testing::Test {
protected:
    void SetUp() override;

    PtyPeer peer_;
};

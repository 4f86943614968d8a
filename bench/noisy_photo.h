// noisy_photo.h — the benchmarks' stand-in for a large colour photograph.
#pragma once

#include <QImage>

// 4000 x 3000, RGB32: smooth gradients in all three channels with noise on
// top, so that no part of it is flat. The same picture on every call.
QImage NoisyPhoto();

// Runs of frames whose dry/wet mix leaves some wet signal in.
#pragma once

// Calls run(begin, count) for each longest stretch of frames whose mix is not
// 1 (fully dry), in order; fully dry frames are skipped.
template <class Run>
inline void forEachWetRun(const float* mixes, int n, Run run) {
  for (int i = 0; i < n;) {
    if (mixes[i] == 1.f) {
      ++i;
      continue;
    }
    int end = i + 1;
    while (end < n && mixes[end] != 1.f) ++end;
    run(i, end - i);
    i = end;
  }
}

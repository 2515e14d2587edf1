#pragma once
// The saved state a run starts from: the active profile, made as the default
// one on a first run (and the profiles told whether this is the first run),
// with its eaten totals and level progress loaded.

void startActiveProfile();

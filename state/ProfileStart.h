#pragma once
// The saved state a run starts from and leaves: at the start the active
// profile, made as the default one on a first run (and the profiles told
// whether this is the first run), with its eaten totals and level progress
// loaded; at the end everything saved.

void startActiveProfile();
// The options, the eaten totals and the progress (both finished) and the
// profile list, written in that order.
void saveSavedState();
// Saves the active profile's eaten totals and progress. Each that could not
// be saved is read back from its file, so that what the game shows is what
// the next start finds. False when either failed.
bool saveProfileData();

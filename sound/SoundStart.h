// The start and release of the two preview players as the editor's start-up and shutdown run
// them: BgmManager with one slot and one entry ("bgm\Free.ogg", "bgm\Free.mid"), MciSound on
// "waveaudio" with "wave\free.wav".
#pragma once

// The Ogg players, whose decoder processes compete with the start, are made by MakeBgmPlayers.
void StartBgmManager();
void MakeBgmPlayers();
// 0 when MciSound's records cannot be made.
int StartMciSound();
void ReleaseMciSound();
void ReleaseBgmManager();

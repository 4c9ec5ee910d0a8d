#include "windows/windows_sound.h"

#include <windows.h>

namespace tova {

void WindowsSound::Tone(int hz, int ticks) {
  const long ms = ToneMilliseconds(ticks);
  const ULONGLONG start = GetTickCount64();
  // Beep's range; a frequency outside it is silence for the tone's length.
  if (hz >= 37 && hz <= 32767 && ms > 0) Beep(static_cast<DWORD>(hz), static_cast<DWORD>(ms));
  const ULONGLONG spent = GetTickCount64() - start;
  if (spent < static_cast<ULONGLONG>(ms)) Sleep(static_cast<DWORD>(ms - spent));
}

void WindowsSound::Bell() {
  MessageBeep(0xFFFFFFFF);  // the simple beep
}

void WindowsSound::SystemBeep() {
  MessageBeep(MB_ICONWARNING);
}

}  // namespace tova

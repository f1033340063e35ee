#pragma once

// Whether the system has a font family of this face name. A face that is not
// installed is drawn in whatever the system falls back to, which may hold no
// Uyghur letter at all. When the system cannot be asked, the face counts as
// installed: a stored setting is not given up on a guess.
bool IsFaceInstalled(const wchar_t* face);

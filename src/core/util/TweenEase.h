#pragma once

namespace qm {

// The easing curves of the application's own Tween; an enum, so that an unknown curve cannot be asked for.
enum class TweenEase { EaseIn, EaseOut, EaseInOut, BackIn, BackOut, BackInOut, ElasticIn };

}  // namespace qm

#include "engine/engine.h"
#include "engine/answer_caption.h"
#include "engine/break_text.h"
#include "engine/parted_list.h"

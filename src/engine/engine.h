#pragma once

#include "engine/answer_timers.h"
#include "engine/book_files.h"
#include "engine/check.h"
#include "engine/conditions.h"
#include "engine/downloads.h"
#include "engine/history.h"
#include "engine/image_setters.h"
#include "engine/open_book.h"
#include "engine/operators.h"
#include "engine/pipeline.h"
#include "engine/ports.h"
#include "engine/progress.h"
#include "engine/sandbox/sandbox.h"
#include "engine/sounds.h"
#include "engine/stories.h"
#include "engine/variables.h"
#include "engine/visits.h"

namespace moon {

struct OpenBookState;

/// The rules of a book, for one run. Members are built from top to bottom; some refer to later ones,
/// and none uses another while it is being built.
struct Engine {
    Engine(Core& core, const Ports& ports);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// What the profile copies from the open book at each of its saves.
    OpenBookState openBookState() const;

    Core& core;
    const Ports ports;

    OpenBook book;
    Variables variables;
    History history;
    Sounds sounds;
    AnswerTimers answerTimers;
    BookFiles bookFiles;
    Downloads downloads;
    Progress progress;
    Conditions conditions;
    Operators operators;
    Visits visits;
    Pipeline pipeline;
    Stories stories;
    Check check;
    ImageSetters imageSetters;
    Sandbox sandbox;
};

}  // namespace moon

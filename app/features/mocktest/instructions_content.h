#pragma once

#include "core/services/auto_exam_service.h"
#include "data/models/mock_test.h"
#include "data/models/previous_paper.h"
#include "features/mocktest/components/test_instructions_model.h"

// What the instructions sheet is given for each kind of test: the kind label is its subtitle.
// Tests from the lists show the ad on completion; generated daily exams and past papers do not.
InstructionsContent instructionsFor(const MockTest& test);
InstructionsContent instructionsFor(const AutoPreparedExam& exam, bool showAdOnComplete);
// A past paper: its exam is the subtitle.
InstructionsContent instructionsFor(const PreviousPaper& paper);

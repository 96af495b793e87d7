/*
 * Maps three kinds of exam onto InstructionsContent by position, so the values must follow the
 * struct's field order; swapping two of the strings would still compile.
 */
#include "features/mocktest/instructions_content.h"

InstructionsContent instructionsFor(const MockTest& test)
{
    return { test.id, test.title, test.examType, test.durationMinutes, test.sections, true };
}

InstructionsContent instructionsFor(const AutoPreparedExam& exam, bool showAdOnComplete)
{
    return { exam.id, exam.title, exam.examType, exam.durationMinutes, exam.sections, showAdOnComplete };
}

InstructionsContent instructionsFor(const PreviousPaper& paper)
{
    return { paper.id, paper.title, paper.exam, paper.durationMinutes, paper.sections, false };
}

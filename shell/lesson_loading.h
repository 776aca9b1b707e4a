#pragma once
// Loading a lesson for the shell: as LoadLesson (content/content_resource.h),
// and when the compressed data does not fill the lesson the message
// "UnCompress() buffer error!" is shown before the lesson is given up.
//
//   LessonText* text = LoadLessonShowingErrors(Reader.stored.lesson);
//   if (!text) ...   // missing or broken; a broken one has been reported

#include "content/lesson_text.h"

LessonText* LoadLessonShowingErrors(int n);

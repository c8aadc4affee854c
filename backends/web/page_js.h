#pragma once

// The page's functions (backends/web/web_library.js) that the browser back end calls.
extern "C" {
// The canvas: its size on the page in logical pixels, then in pixels (four doubles), its pixels
// sized to the device's pixel ratio first.
void ml_canvas_measure(double* sizes);
void ml_draw_on_ground(int ground);  // 1: on the kept ground, 0: on the screen
void ml_draw_ground();
void ml_draw_clear(float r, float g, float b);
void ml_draw_fill(float x, float y, float w, float h, float r, float g, float b, float a, int add);
void ml_draw_image(int image, float x, float y, float w, float h, float r, float g, float b, float a, int add);
void ml_draw_text(const char* text, int px, float x, float y, float r, float g, float b, float a, int rim, float rimR,
                  float rimG, float rimB, float rimA);
void ml_text_size(const char* text, int px, double* widthAndHeight);
int ml_image_create(const void* rgba, int width, int height);
void ml_image_free(int image);

void ml_sound_add(const char* name, const short* samples, int count, int sampleRate);
void ml_sound_play(int source, const char* name);
void ml_sound_stop(int source);
void ml_sound_volume(float gain);

void ml_page_start();
void ml_page_log_error(const char* line);
int ml_page_open(const char* url);
void ml_page_fullscreen(int on);
int ml_page_is_fullscreen();
// Asks the player for a line of text (the browser's prompt), starting from `text`: the answer's
// length in bytes, written to `answer` (at most `size` - 1 bytes and a 0), or -1 when the player
// gave up.
int ml_page_ask(const char* question, const char* text, char* answer, int size);

void ml_files_mount(const char* path);
void ml_files_changed();
}

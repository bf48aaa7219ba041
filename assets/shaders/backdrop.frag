// The desktop's painted backdrop: one still picture of light around a focus point, the place of
// the dorudod. Rendered once per change into an offscreen picture, never per frame; the wall
// scene and the grain are painted over it afterwards.
// Inputs by index, in device pixels of the picture:
//   0 width, 1 height, 2 focus x, 3 focus y, 4 radius of the focus glow.
// Without GL the app works out the same two gradients itself (BackdropRenderer::lightPicture):
// change both together.
#ifdef GL_ES
precision highp float;
#endif

uniform float inputs[5];

// A gradient stop as QPainter keeps it: 8-bit channels, premultiplied by the alpha.
vec4 stop(float r, float g, float b, float a) {
    return vec4(r * a / 65025.0, g * a / 65025.0, b * a / 65025.0, a / 255.0);
}

vec4 over(vec4 under, vec4 top) {
    return top + under * (1.0 - top.a);
}

void main() {
    float w = inputs[0];
    float h = inputs[1];
    vec2 focus = vec2(inputs[2], inputs[3]);
    float radius = inputs[4];
    // Top-left origin at pixel centres, where QPainter samples its gradients.
    vec2 p = vec2(gl_FragCoord.x, h - gl_FragCoord.y);
    float d = length(p - focus);

    vec4 colour = stop(5.0, 7.0, 11.0, 255.0);

    // A faint wide haze, so the edges are not flat black.
    float t = clamp(d / (0.9 * max(w, h)), 0.0, 1.0);
    colour = over(colour, mix(stop(22.0, 28.0, 51.0, 200.0), vec4(0.0), t));

    // The focus glow: cyan at the centre, then blue, then violet, gone at four radii.
    t = clamp(d / max(4.0 * radius, 1.0), 0.0, 1.0);
    vec4 cyan = stop(46.0, 230.0, 240.0, 120.0);
    vec4 blue = stop(46.0, 166.0, 240.0, 70.0);
    vec4 violet = stop(157.0, 123.0, 255.0, 34.0);
    vec4 glow;
    if (t < 0.25)
        glow = mix(cyan, blue, t / 0.25);
    else if (t < 0.55)
        glow = mix(blue, violet, (t - 0.25) / 0.3);
    else
        glow = mix(violet, vec4(0.0), (t - 0.55) / 0.45);
    colour = over(colour, glow);

    gl_FragColor = vec4(colour.rgb, 1.0);
}

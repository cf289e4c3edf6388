// The water round the island: paler towards the shore, with surf that runs in and crests that come and go.
#pragma time_step 0.1
uniform sampler2D _Chart;  // the square root of the distance to land (assets/art/City/ground.py)

const float CHART_SIDE = 440.0;
const float CHART_DEPTH = 60.0;
const vec3 SHALLOW = vec3(0.56, 0.92, 0.85);
const vec3 LAGOON = vec3(0.18, 0.76, 0.81);
const vec3 DEEP = vec3(0.10, 0.53, 0.76);

float Chance(vec2 cell) {
    return fract(sin(dot(cell, vec2(12.9898, 78.233))) * 43758.5453);
}

// One small wave in each cell of a staggered grid, each with a time of its own.
float Crest(vec2 place) {
    vec2 grid = (place + vec2(_Time * 0.5, 0.0)) / vec2(15.0, 7.0);
    grid.x += 0.37 * floor(grid.y);
    float chance = Chance(floor(grid));
    vec2 local = (fract(grid) - 0.5) * vec2(15.0, 7.0) + (vec2(chance, fract(chance * 9.0)) - 0.5) * vec2(7.0, 4.0);
    float life = sin(_Time * 0.7 + chance * 40.0);
    float thickness = 0.3 * life * (1.0 - local.x * local.x / 9.0);
    return max(life, 0.0) * smoothstep(-0.06, 0.08, thickness - abs(local.y - 0.45 * abs(sin(local.x * 1.3))));
}

vec4 Shade() {
    vec2 place = vec2(v_world.z - v_world.x, (v_world.x + v_world.z) * 0.5) * 0.70711;
    float chart = texture(_Chart, clamp(place / CHART_SIDE + 0.5, 0.01, 0.99)).r;
    float swell = sin(place.x * 0.21 + _Time * 0.6) * sin(place.y * 0.37 - _Time * 0.45);
    float offshore = chart * chart * CHART_DEPTH;

    vec3 color = mix(SHALLOW, LAGOON, smoothstep(0.0, 15.0, offshore + swell));
    color = mix(color, DEEP, smoothstep(10.0, 62.0, offshore + 3.0 * swell));
    color += 0.014 * smoothstep(0.2, 0.3, swell + 0.4 * sin(place.x * 0.09 - place.y * 0.8 + _Time * 0.5));

    float foam = 1.0 - smoothstep(-0.15, 0.15, offshore - 1.3 - 0.5 * sin(_Time * 1.3 + place.x * 0.2) - 0.4 * swell);
    float breaker = abs(fract((offshore + swell) / 6.0 + _Time * 0.14) - 0.5);
    float surf = (1.0 - smoothstep(0.04, 0.08, breaker)) * (1.0 - smoothstep(1.0, 11.0, offshore));
    float white = max(max(foam * 0.9, surf * 0.7), Crest(place) * 0.5 * smoothstep(6.0, 14.0, offshore));
    return vec4(mix(color, vec3(1.0), white), 1.0);
}
